#pragma once
// For SDL's software renderer: copies of texture rectangles at the size (and mirroring) they are drawn
// at, kept between frames. Its scaled and mirrored copies go through slow per-pixel paths (and through
// fresh temporary surfaces when a copy runs past the target's edge); a same-size copy is a fast blit, and
// a plain row copy where every texel is opaque. The sizes are sampled as SDL samples them (nearest texel,
// centred), so what is drawn does not change. A tint baked in gives the same pixels where texels and
// tint are opaque; elsewhere they may differ by a few 1/255 steps (SDL's plain blend rounds differently
// from its modulating one). A copy unused for 30 frames is dropped, and all copies together are capped
// at 4 screens of pixels; a copy that would go past the cap first takes the room of copies not drawn in
// this frame or the last. A picture larger than the screen whose whole copy does not fit may keep only the
// part that shows (while it holds still), which has the same texels the whole copy has there. The texels
// come from the texture's GPU copy where the renderer lets them be read (see Graphics.h), else from the
// texture's own pixels. The copies are streaming textures, so that their own texels can be read in turn
// (TransformedCopy turns them).
#include <SDL.h>

#include <cstdint>

namespace Engine {

class Texture2D;

struct SizedCopy {
    SDL_Texture* texture = nullptr;       // null: not made (yet); draw the source the usual way
    bool opaque = false;                  // every texel's alpha is 255
    SDL_Color baked{255, 255, 255, 255};  // the tint already in its texels (white: none)
};

class SizedCopies {
public:
    // `source` (top-down texture pixels) of `texture` at w x h, mirrored as `flip` says. A size is made
    // the second frame it is asked for, so sizes that change every frame (animations) cost nothing extra.
    // `opaqueOnly`: none unless every texel is opaque. `tint` is multiplied into the texels as SDL's colour
    // and alpha modulation would at drawing (a copy of its own for each tint), so that a constant tint
    // costs a plain copy rather than SDL's per-pixel modulating one. `part` (in the w x h picture): only
    // that rectangle of it is held, drawn at its own place; null holds it all.
    static SizedCopy Get(const Texture2D& texture, const SDL_Rect& source, int w, int h,
                         SDL_RendererFlip flip, bool opaqueOnly, SDL_Color tint = {255, 255, 255, 255},
                         const SDL_Rect* part = nullptr);
    // Starts a frame: copies not asked for during the last frames are dropped.
    static void NextFrame();
    // Drops every copy (the renderer or the textures behind them are going away).
    static void Clear();
    // Drops the copies of one texture (it is being unloaded).
    static void Forget(const Texture2D* texture);
    static size_t count();
    // Pixels held by all copies together.
    static size_t pixels();
    // Bytes of every copy together.
    static size_t bytes();
};

}  // namespace Engine
