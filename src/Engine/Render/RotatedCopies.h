#pragma once
// For SDL's software renderer: turned copies kept between frames while a picture is drawn with the same
// pixels, place, size, angle, mirroring and clip, so that a picture whose angle holds still (the photo in
// its frame) is turned once rather than every frame. A copy is made the third frame in a row it is asked
// for, so pictures that move or turn cost nothing extra, and at most one is made a frame; one not asked for
// during the last frame goes.
//
// The kept pixels are the texels SDL's rotating copy puts inside the clip: made by TransformedCopy, which
// picks them as SDL does, where the texture's texels can be read; otherwise SDL's own copy is drawn once
// without blending onto a cleared target of the same size, viewport and clip, which writes its turned
// texels there as they are (alpha included), and the part inside the clip is read back. Drawn with blending
// and the tint at the same place, those texels take the same blend SDL's rotating copy gives them, so the
// pixels are the same. Only for textures that blend (SDL's rotating copy of an unblended one works
// differently). All copies together are capped at two screens of pixels; past that, pictures are turned
// the usual way.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace Engine {

class Texture2D;

// What the turned texture holds: it is SDL's copy of `texture` (or its alpha cut-out for masks), or a sized
// copy of the rectangle `source` at w x h with a tint baked in.
struct TurnedPicture {
    const Texture2D* texture = nullptr;
    bool mask = false;
    bool sized = false;
    SDL_Rect source{};
    int w = 0, h = 0;
    uint32_t baked = 0xffffffffu;  // RGBA
};

class RotatedCopies {
public:
    // Draws `from` (its rectangle `src`, null: all of it) on the current target into `dst` turned by `angle`
    // about its centre and mirrored by `flip`, with `tint`, as SDL_RenderCopyExF would, from a kept copy;
    // `clip` is the target's clip in target pixels. False when nothing is kept for it (yet): the caller
    // draws it the usual way.
    static bool Draw(const TurnedPicture& picture, SDL_Texture* from, const SDL_Rect* src,
                     const SDL_FRect& dst, double angle, SDL_RendererFlip flip, SDL_Color tint,
                     const SDL_Rect& clip);
    // Starts a frame: copies not asked for during the last one are dropped.
    static void NextFrame();
    // Drops every copy (the renderer or the textures behind them are going away).
    static void Clear();
    static size_t count();
};

}  // namespace Engine
