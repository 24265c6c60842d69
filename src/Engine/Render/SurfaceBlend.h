#pragma once
// Drawing straight into an ARGB8888 surface (the headless screen image) with the very arithmetic of SDL's
// software renderer, where SDL's own loop takes one pixel at a time through divisions: the pictures are the
// same to the bit, only quicker.
//
// BlendFill is SDL_RenderFillRect under SDL_BLENDMODE_BLEND (SDL_BlendFillRect on ARGB8888): the colour is
// premultiplied first (c * a / 255), then every pixel's channels become c + p * (255 - a) / 255 and its
// alpha a + p * (255 - a) / 255, each division rounding down. The caller clips: `rect` must lie inside the
// surface.
//
// TurnedBlend is SDL_RenderCopyExF of a whole texture drawn at its own size (the sized copies), turned by an
// angle that is no multiple of 90 degrees about the rectangle's centre, mirrored or not, blended without a
// tint. SDL turns it into a new surface of the turned box (texels sampled at fixed-point steps from the
// box's pixel centres, the nearest texel, nothing outside the texture) and then blends that surface onto
// the target; here each target pixel inside the box and the clip samples the same texel and takes the
// same blend (SDL's MMX blend of a texel with alpha a: c * a / 256 + p * (255 - a) / 256, rounding down,
// alpha 255 copied, alpha 0 left), without the surface in between.
#include <SDL.h>

#include <cstdint>

namespace Engine::SurfaceBlend {

void BlendFill(SDL_Surface* target, const SDL_Rect& rect, SDL_Color color);

// `texels`: the texture's ARGB words, `pitch` words a row, w x h of them. `clip` lies inside the surface.
// False, with nothing drawn, for what it does not do as SDL does (another size than the texture's, a
// quarter turn): the caller draws it through SDL.
bool TurnedBlend(SDL_Surface* target, const uint32_t* texels, int pitch, int w, int h, const SDL_FRect& dst,
                 double angle, SDL_RendererFlip flip, const SDL_Rect& clip);

}  // namespace Engine::SurfaceBlend
