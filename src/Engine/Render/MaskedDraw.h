#pragma once
// Runs of renderers that show only inside (or only outside) the masks, for one camera's drawing. The run
// is drawn into an off-screen layer and the masks' cut-out into another; where the renderer blends with
// custom factors the two combine on the graphics side, else (the software renderer) pixel by pixel on
// the CPU, over the masks' bounding box only. The CPU's three buffers of that box's pixels are kept from one
// drawing to the next at the largest size asked for, so that a frame allocates none (one MaskedDraw is made
// per camera and frame; only one draws at a time, on the main thread).
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "Engine/Render/GeometryBatch.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Transform.h"

namespace Engine {

class MaskedDraw {
public:
    // `masks[visibleMasks[i]]` are the masks the camera sees. The camera draws on `target` (width x height)
    // inside `viewport` (top-down target pixels) through `toPixels`.
    MaskedDraw(GeometryBatch& batch, SDL_Texture* target, int width, int height, SDL_Rect viewport,
               const Affine2D& toPixels, const std::vector<DrawItem>& masks,
               const std::vector<int>& visibleMasks);
    // Draws items[run[0..count)] in order, inside the masks or outside them. Leaves the target in use,
    // clipped to the viewport.
    void Draw(const std::vector<DrawItem>& items, const int* run, size_t count, bool inside);

private:
    void DrawMasks(const SDL_Rect& area);
    void OnGpu(const std::vector<DrawItem>& items, const int* run, size_t count, bool inside);
    void OnCpu(const std::vector<DrawItem>& items, const int* run, size_t count, bool inside);
    SDL_Rect MaskRegion() const;
    std::vector<SDL_Rect> StripsAroundRegion() const;
    void UseTarget(SDL_Texture* target, const SDL_Rect& clip);

    GeometryBatch& batch_;
    SDL_Texture* target_;
    int width_, height_;
    SDL_Rect viewport_;
    Affine2D toPixels_;
    const std::vector<DrawItem>& masks_;
    const std::vector<int>& visibleMasks_;
    bool masksDrawn_ = false;
    SDL_Rect region_{};  // CPU: the masks' box on the target
    // CPU: that box's pixels, in buffers shared by every MaskedDraw.
    std::vector<uint32_t>&mask_, &layer_, &screen_;
};

}  // namespace Engine
