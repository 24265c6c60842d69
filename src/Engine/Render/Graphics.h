#pragma once
// The drawing device: one SDL_Renderer on the window (hardware, software as a fallback) or, for headless
// runs, a software renderer drawing into memory. It keeps the GPU copies of textures and answers the
// pixels of the last frame, so screenshots work the same with or without a display.
//
// Once a texture loaded from a file has its GPU copy, its own pixels are let go (Texture2D::ReleasePixels):
// nothing on the CPU reads them after that. The one reader, the software renderer's sized copies (and the
// mask copies), read the texels of the GPU copy itself, which that renderer keeps in memory
// (UploadedTexels); if this SDL could not read them back, the pixels are kept instead.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace Engine {

class Texture2D;

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// RGBA pixels, 8 bits a channel, first row at the top.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool empty() const { return rgba.empty(); }
    // x from the left, y from the bottom (screen convention); clear outside the image.
    Color At(int x, int y) const;
};

// The texels of a texture's GPU copy, while this is alive: ARGB words (the upload format), rows `pitch`
// words apart. Only SDL's software renderer keeps its copies in memory where they can be read; elsewhere,
// or before the upload, `argb` is null.
class UploadedTexels {
public:
    explicit UploadedTexels(const Texture2D* texture);
    ~UploadedTexels();
    UploadedTexels(const UploadedTexels&) = delete;
    UploadedTexels& operator=(const UploadedTexels&) = delete;
    const uint32_t* argb = nullptr;
    int pitch = 0;

private:
    SDL_Texture* locked_ = nullptr;
};

class Graphics {
public:
    // Draws into the window; vsync on a hardware renderer, else a software one.
    static bool InitWindow(SDL_Window* window);
    // Draws into memory with the software renderer; also sets the screen size.
    static bool InitHeadless(int width, int height);
    // The window was resized (window pixels), or the headless image should have a new size.
    static void Resize(int width, int height);
    // Frees every GPU texture and the renderer. Safe to call when not started.
    static void Shutdown();

    static bool ready();
    static bool headless();
    static SDL_Renderer* renderer();
    // Size of the screen image in pixels (the window's drawable size, which may exceed its window size).
    static int width();
    static int height();
    // Where a frame is drawn: the frame is kept off-screen so it can still be read after it is shown.
    // Null means the renderer's own target.
    static SDL_Texture* screenTarget();
    // Bumped on every start and stop; textures made on an older renderer are gone.
    static uint64_t generation();

    // The GPU copy of a texture, uploaded again when the texture's version changes; null on failure.
    static SDL_Texture* TextureFor(const Texture2D* texture);
    // True when every texel of the texture (as last uploaded) has alpha 255.
    static bool TextureOpaque(const Texture2D* texture);
    // True when every texel of the texture (as last uploaded) is the same; `texel` is that one.
    static bool TextureUniform(const Texture2D* texture, Color32& texel);
    // A white copy whose alpha is 255 where the texture's alpha is above one half, else 0 (masks).
    static SDL_Texture* MaskTextureFor(const Texture2D* texture);
    // Drops the GPU copies (after the textures behind them were freed, as tests do with Resources::Clear).
    static void ForgetTextures();
    // Lets go of everything held for one texture: its GPU copies, its sized copies and, when it was loaded
    // from a file, its pixels. It stays usable: the next draw reads the file again.
    static void Unload(const Texture2D* texture);
    // The texture has a GPU copy of its current pixels.
    static bool Uploaded(const Texture2D* texture);
    // Bytes held on the graphics side, by kind (GPU copies of textures and of masks, the software
    // renderer's sized copies, the work targets and the frame), for the memory figures.
    struct HeldBytes {
        size_t textures = 0, masks = 0, sizedCopies = 0, work = 0;
    };
    static HeldBytes held();
    // Off-screen work targets of the render pass, kept between frames; slot 0..3.
    static SDL_Texture* WorkTarget(int slot, int width, int height);
    // A streaming texture for pixels combined on the CPU, at least width x height.
    static SDL_Texture* WorkStream(int width, int height);
    // True when the renderer blends with custom factors (hardware renderers; not the software one).
    static bool customBlendModes();
    // True for SDL's software renderer (headless, or a window without a GPU driver).
    static bool software();
    // The headless image itself while it is the current target, with everything drawn so far in it, for
    // drawing into it directly as SDL's software renderer would (SurfaceBlend.h); null elsewhere (a window,
    // an off-screen target).
    static SDL_Surface* screenSurface();

    // Draws on `target` (null: the renderer's own) from here on: whole target, no clipping.
    static void UseTarget(SDL_Texture* target);
    // Sets every pixel of a rectangle (top-down target pixels) to the colour, ignoring what was there.
    static void Fill(int x, int y, int w, int h, Color color);

    // The last frame drawn.
    static PixelImage ReadPixels();
    // Pixels of the current render target (see UseTarget) inside a rectangle of top-down target pixels.
    static bool ReadTargetPixels(int x, int y, int w, int h, std::vector<uint8_t>& rgba);
    // The last frame as a PNG; creates the parent folder. False with a log line on failure.
    static bool SavePNG(const std::string& path);
    // Shows the frame on the window; headless runs keep it in memory.
    static void Present();
};

}  // namespace Engine
