#pragma once
// The drawn lines of one text component, stacked in one texture. New content is written into the same
// texture while it fits, so text that changes every frame does not make a texture every frame (textures
// made at run time live for the whole run); when it outgrows the texture, the next one is half as large
// again, so a growing text makes only a few.
#include <cstddef>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/FontRaster.h"

namespace Engine {

class Texture2D;

class FontLineTexture {
public:
    // Where a line sits in the texture, in pixels from its top left; an empty line has width 0.
    struct Band {
        int x = 0, y = 0, width = 0, height = 0;
        int ascent = 0;  // baseline, in rows from the band's top
    };
    // Replaces the content with `lines`, one band each.
    void Upload(const std::vector<LineImage>& lines);
    const Texture2D* texture() const { return texture_; }
    const std::vector<Band>& bands() const { return bands_; }
    // Adds band i as a quad whose top-left corner is `topLeft` in local units, `unitsPerPixel` local units
    // per pixel, carried to the world by `toWorld`.
    void AddQuad(DrawItem& item, size_t i, Vector2 topLeft, float unitsPerPixel, const Affine2D& toWorld,
                 Color color) const;

    // How a text component's lines sit in its box: anchor and alignment by their numbers (anchor 0..8 in
    // reading order from the upper left; alignment 0 left, 1 centre, 2 right), the box size and the scale in
    // local units.
    struct Placement {
        int anchor = 0, alignment = 0;
        float boxWidth = 0, boxHeight = 0;
        float unitsPerPixel = 1;
    };
    // One draw item with a quad per band; baselines[i] is line i's baseline below the box's top, in local
    // units. Empty (no indices) when nothing is drawn.
    DrawItem Place(const Transform& transform, int sortingOrder, float alpha, const Placement& p,
                   const std::vector<float>& baselines) const;

private:
    Texture2D* texture_ = nullptr;
    std::vector<Band> bands_;
};

}  // namespace Engine
