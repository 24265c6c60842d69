#pragma once
// Turns draw items into SDL draw calls on the current render target: world triangles to target pixels,
// one SDL_RenderGeometry call per run of the same texture. On SDL's software renderer, quads take the
// paths that draw them exactly (upright ones as texel-for-texel copies, from copies kept at the drawn size
// when scaled or mirrored, or of the part that shows when the whole copy of a picture larger than the clip
// does not fit) or quickly (turned ones as rotating copies) rather than through its slow
// triangle fill; what cannot show (off the clip, fully transparent) is skipped.
//
// Upright one-colour quads are single copies, not triangles; fully opaque pictures are copied without
// blending; a picture of one texel value is a blended fill of the colour its tinted copy would give (a
// fade; on the headless image drawn straight into its pixels with SDL's arithmetic (SurfaceBlend), over a
// large rectangle of another target done on the CPU with SDL's steps, TransformedCopy::BlendFill); a quad
// whose edges stray less than half a pixel from the pixel rows and columns over their length (a strand
// skewed by a turned parent with uneven scale) is copied as the upright rectangle centred on it, so pixels
// along its edges may move by one; turned quads use SDL's rotating copy of the sized copy, kept while the
// quad holds still (RotatedCopies); an untinted sized copy is turned straight onto the headless image with
// SDL's arithmetic (SurfaceBlend). While another turned quad changes, and where an upright one runs past the
// target's edge with no copy at its size, only the pixels inside the clip are made, with the texels SDL's
// copy has there (TransformedCopy). A tint that holds still is baked into the sized copy; one that changes
// on a large blended copy (a fading flash) is blended on the CPU with SDL's own arithmetic
// (TransformedCopy::BlendTinted). Partly transparent pixels may differ from SDL's scaled blend by a few
// 1/255 steps. The software renderer samples the nearest texel, hardware renderers smooth.
#include <SDL.h>

#include <vector>

#include "Engine/Render/Renderer.h"
#include "Engine/Scene/Transform.h"

namespace Engine {

class GeometryBatch {
public:
    // Draws items[order[0..count)] in that order. `asMasks` draws the alpha cut-out copies of the textures.
    void Draw(const std::vector<DrawItem>& items, const int* order, size_t count, const Affine2D& toPixels,
              bool asMasks);
    // Software renderer: the target pixels (before clipping) that the item's quads cover with opaque
    // texels at full alpha, whatever lies below, when drawn by Draw; empty when none are sure to.
    // `scratch` keeps its capacity between calls.
    static void OpaqueCover(const DrawItem& item, const Affine2D& toPixels, std::vector<SDL_Rect>& out,
                            std::vector<SDL_Vertex>& scratch);

private:
    void Add(const DrawItem& item, SDL_Texture* texture, const Affine2D& toPixels);
    void AddQuad(int a, int b, int c, int d, SDL_Texture* texture, const Texture2D& source);
    bool CopyUpright(const int (&q)[4], SDL_Texture* texture, const Texture2D& source);
    bool CopyTurned(const int (&q)[4], SDL_Texture* texture, const Texture2D& source);
    // Software, on the headless image: `texture` (a sized copy) turned onto it directly; false when it
    // cannot be (another target, a quarter turn): the caller asks SDL.
    bool TurnDirect(SDL_Texture* texture, const SDL_FRect& dst, double angle, int flip);
    void SubmitIndices();
    void Flush();

    bool software_ = false;
    bool asMasks_ = false;
    bool onScreen_ = false;  // software: drawing on the screen's own target
    SDL_Rect clip_{};        // software: where the target takes pixels
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace Engine
