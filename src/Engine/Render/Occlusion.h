#pragma once
// What one camera need not draw on its target: an item whose pixels all lie under opaque rectangles drawn
// after it (a full-screen wall over another, a panned page's cells together) cannot show, so the render
// pass skips it, and the camera's clear when its whole viewport is covered. Only quads the software
// renderer copies as whole-pixel rectangles of opaque texels at full alpha count as cover, since those
// set every pixel they touch whatever lies below; so the picture is the same, pixel for pixel.
// Masked items may be hidden too (their pixels would be overwritten), but the runs of mask modes keep
// their boundaries. Other renderers draw everything.
#include <SDL.h>

#include <vector>

#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteGeometry.h"
#include "Engine/Scene/Transform.h"

namespace Engine {

class Occlusion {
public:
    // For items[order[k]] in drawing order (bounds[i]: world box of items[i]), through `toPixels` onto a
    // target clipped to `clip`: hidden()[k] says whether it can be skipped.
    void Find(const std::vector<DrawItem>& items, const std::vector<Bounds2D>& bounds,
              const std::vector<int>& order, const Affine2D& toPixels, const SDL_Rect& clip);
    const std::vector<char>& hidden() const { return hidden_; }
    // The whole clip is covered by what is drawn, so clearing it first changes nothing.
    bool clipCovered() const { return clipCovered_; }
    // Rectangles kept as cover at most, the topmost first (each check is bounded by their number).
    static constexpr size_t kMaxCover = 24;

private:
    bool Covered(const SDL_Rect& r, size_t from, int& budget) const;

    std::vector<char> hidden_;
    std::vector<SDL_Rect> cover_, quads_;
    std::vector<SDL_Vertex> scratch_;
    bool clipCovered_ = false;
};

}  // namespace Engine
