#pragma once
// For SDL's software renderer: its scaled and turned copies made by us over only the target pixels that
// show. SDL scales a whole picture into a temporary surface before it turns it, and scales the whole of an
// upright one when it runs past the target's edge, so a large picture costs its full size every frame while
// its size or angle changes (the photo growing and tilting), however little of it the clip lets through.
//
// The texels are picked as SDL picks them (nearest texel with centred 16.16 steps for the scaling, then its
// turning code's fixed-point walk over the box of the turned rectangle, in the same double arithmetic), so
// each target pixel gets the texel SDL's temporary surface holds there, and clear where the picture does not
// reach. Drawn with the texture's blending and tint through a same-size copy, they take the same blend
// SDL's own copy of that surface gives them: the pixels are the same. Only for textures whose texels can be
// read (streaming ARGB ones, which the software renderer keeps in memory), blending, sampled nearest, on a
// target whose viewport starts at its corner, without render scaling; anything else (and angles SDL turns
// by its quarter-turn path) is left to SDL.
//
// Large tinted blends and blended fills (a flash or a fade over the screen) go through SDL's per-pixel
// code one pixel at a time; they are done here on the target's pixels read back, with SDL's own integer
// steps (each product of two channels / 255 rounded down, exact in 16-bit lanes, four pixels at a time),
// then copied back unblended, so the pixels are the same. Below 128x128 pixels SDL does them.
#include <SDL.h>

#include <cstdint>

namespace Engine {

// One planned copy: the target pixels it covers inside the clip, and how each is read from the texture.
class TransformedCopy {
public:
    // What SDL_RenderCopyExF(from, src, &dst, angle, null, flip) puts on the current target inside `clip`
    // (target pixels). False when it is not done here.
    bool PlanTurned(SDL_Texture* from, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                    SDL_RendererFlip flip, const SDL_Rect& clip);
    // What SDL_RenderCopy(from, &src, &dst) puts inside `clip` when it scales through a temporary surface
    // (dst runs past the target's edge). False otherwise, or when it is not done here.
    bool PlanScaled(SDL_Texture* from, const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& clip);

    // The target pixels covered; empty when nothing shows.
    const SDL_Rect& at() const { return at_; }
    // Writes the at().w x at().h texels (ARGB, 0 where the picture does not reach), rows `pitch` words apart.
    // Reads the texture: call while it is unchanged since the plan.
    void Write(uint32_t* out, int pitch) const;
    // Writes them into a kept streaming texture and draws that on the current target at at() with blending
    // and the tint, as SDL would have drawn its own copy. False (nothing drawn) when that texture cannot be
    // had.
    bool Draw(SDL_Color tint) const;

    // What SDL_RenderCopy(from, &src, &dst) draws inside `clip` with a tint that is not white, blending,
    // src and dst of one size: SDL's modulating blend, one pixel at a time in its generic blitter, done
    // here with the same integer steps over the target's pixels read back, then copied back unblended.
    // For large pictures only (a flash over the screen whose alpha changes every frame); false when it is
    // not done here (nothing drawn).
    static bool BlendTinted(SDL_Texture* from, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color tint,
                            const SDL_Rect& clip);

    // What SDL_RenderFillRect(&dst) with blending and the colour `color` draws inside `clip`: SDL's blended
    // fill, done on the target's pixels read back by SurfaceBlend::BlendFill (as on the headless image).
    // For large rectangles only (a fade over the screen); false when it is not done here (nothing drawn).
    static bool BlendFill(SDL_Color color, const SDL_Rect& dst, const SDL_Rect& clip);

    // Drops the kept streaming texture (the renderer is going away).
    static void Clear();

private:
    bool Source(SDL_Texture* from);

    SDL_Texture* from_ = nullptr;
    int texWidth_ = 0, texHeight_ = 0;
    SDL_Rect src_{};     // texture rectangle, inside the texture
    int w_ = 0, h_ = 0;  // the size SDL scales it to
    bool turned_ = false;
    // Turned: the rotated surface's place on the target and SDL's fixed-point walk over it.
    SDL_Rect box_{};
    int icos_ = 0, isin_ = 0;
    double centerX_ = 0, centerY_ = 0;
    int cx_ = 0, cy_ = 0;
    int rectX_ = 0, rectY_ = 0;  // the rotated surface's box relative to the destination rectangle
    bool flipX_ = false, flipY_ = false;
    SDL_Rect dst_{};  // scaled: the destination rectangle
    SDL_Rect at_{};
};

}  // namespace Engine
