#include "Engine/Render/Graphics.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Log.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/RotatedCopies.h"
#include "Engine/Render/SizedCopies.h"
#include "Engine/Render/TransformedCopy.h"

namespace Engine {
namespace {
// Every texture the pass draws with lives in this format, so the software renderer blits without
// converting pixel formats.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
// Bounds the sizes InitHeadless and Resize accept. At 4 bytes a pixel, a 16384 x 16384 image
// already takes 1 GiB.
constexpr int kMaxSide = 16384;

struct Cached {
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;  // of the pixels uploaded; 0: never
    int width = 0, height = 0;
    uint64_t failedVersion = 0;  // refused once: not tried (nor logged) again until the pixels change
    bool opaque = false;         // every alpha of the pixels uploaded is 255
    bool uniform = false;        // every texel the same
    uint32_t first = 0;          // the first texel, ARGB
};

// The size is the one allocated, which for the streaming texture may exceed the size last asked
// for.
struct Work {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

struct State {
    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // headless image
    SDL_Texture* frame = nullptr;    // window: the frame, kept readable after it is shown
    int width = 0, height = 0;
    bool customBlend = false;
    bool software = false;
    bool readable = false;  // the software renderer's copies can be read back (UploadedTexels)
    uint64_t generation = 0;
    std::unordered_map<const Texture2D*, Cached> textures, masks;
    std::array<Work, 4> work;
    Work stream;
    std::vector<uint8_t> convert;   // upload buffer where the renderer lends no pixels, kept between uploads
    bool convertedOpaque = false;   // the last conversion met alpha 255 only
    bool convertedUniform = false;  // and only one texel value
};

// Built on first use and kept until the program exits, so Shutdown has to reset the fields by hand
// for the next start.
State& S() {
    static State s;
    return s;
}

// Takes the pointer by reference and nulls it, so a second call on the same field does nothing.
void Destroy(SDL_Texture*& t) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
}

// Must run before the renderer is destroyed: that frees its textures too, and the pointers here
// would then dangle.
void DestroyCache(std::unordered_map<const Texture2D*, Cached>& cache) {
    for (auto& [key, c] : cache)
        Destroy(c.texture);
    cache.clear();
}

// Detects custom blending on a scratch target: the software renderer refuses it.
bool ProbeCustomBlend(SDL_Renderer* r) {
    SDL_Texture* t = SDL_CreateTexture(r, kFormat, SDL_TEXTUREACCESS_TARGET, 4, 4);
    if (!t) return false;
    // Result = source + target * (1 - source alpha), for colour and alpha alike. A premultiplied
    // 0.5 at alpha 0.5 over 0.8 gives 0.5 + 0.8 * 0.5 = 0.9.
    SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    bool ok = SDL_SetTextureBlendMode(t, premultiplied) == 0;
    SDL_DestroyTexture(t);
    return ok;
}

// Whether a streaming texture locked after an upload shows the texels uploaded: SDL's software renderer
// hands out its own surface, which is what lets a texture's pixels go once uploaded. SDL promises this of
// no renderer, hence the test.
bool ProbeReadBack(SDL_Renderer* r) {
    SDL_Texture* t = SDL_CreateTexture(r, kFormat, SDL_TEXTUREACCESS_STREAMING, 2, 1);
    if (!t) return false;
    const uint32_t texels[2] = {0x80402010u, 0xff0a0b0cu};
    void* locked = nullptr;
    int pitch = 0;
    bool ok = SDL_UpdateTexture(t, nullptr, texels, sizeof texels) == 0 &&
              SDL_LockTexture(t, nullptr, &locked, &pitch) == 0;
    if (ok) {
        ok = std::memcmp(locked, texels, sizeof texels) == 0;
        SDL_UnlockTexture(t);
    }
    SDL_DestroyTexture(t);
    return ok;
}

// Fails only when the drawable size cannot be read. A frame target that cannot be made is just a
// warning, and `frame` stays null.
bool MakeFrame() {
    State& s = S();
    Destroy(s.frame);
    if (SDL_GetRendererOutputSize(s.renderer, &s.width, &s.height) != 0 || s.width < 1 || s.height < 1) {
        Debug::LogError(Str("cannot read the window's drawable size: ", SDL_GetError()));
        return false;
    }
    s.frame = SDL_CreateTexture(s.renderer, kFormat, SDL_TEXTUREACCESS_TARGET, s.width, s.height);
    // Without a frame target the frame goes straight to the window; screenshots then read the back buffer.
    if (!s.frame)
        Debug::LogWarning(Str("no off-screen frame target (", SDL_GetError(), "); drawing on the window"));
    return true;
}

void Started() {
    State& s = S();
    ++s.generation;
    Texture2D::SetLoadListener([](const Texture2D& t) { Graphics::TextureFor(&t); });
    s.customBlend = ProbeCustomBlend(s.renderer);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(s.renderer, &info) == 0) {
        s.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        s.readable = s.software && ProbeReadBack(s.renderer);
        Debug::Write(LogLevel::Debug,
                     Str("renderer: ", info.name, ", ", s.width, "x", s.height,
                         s.customBlend ? ", custom blending" : ", masks combined on the CPU"));
    }
}

// The texture's RGBA bytes (top row first), or, when they were let go, those of its GPU copy.
const std::vector<uint8_t>& SourcePixels(const Texture2D& t, std::vector<uint8_t>& rgba) {
    if (t.pixelsInMemory() || !t.fromFile()) return t.pixels();
    const UploadedTexels texels(&t);
    if (!texels.argb) return t.pixels();  // decoded from the file again
    rgba.resize(static_cast<size_t>(t.width()) * t.height() * 4);
    uint8_t* out = rgba.data();
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x, out += 4) {
            const uint32_t argb = texels.argb[static_cast<size_t>(y) * texels.pitch + x];
            out[0] = static_cast<uint8_t>(argb >> 16);
            out[1] = static_cast<uint8_t>(argb >> 8);
            out[2] = static_cast<uint8_t>(argb);
            out[3] = static_cast<uint8_t>(argb >> 24);
        }
    return rgba;
}

// RGBA bytes (top row first) of a w x h picture -> the upload format, into rows `pitch` bytes apart; `mask`
// makes the alpha-cutoff copy. Notes whether every alpha was 255 and every texel the same.
void Convert(const uint8_t* src, int w, int h, bool mask, uint8_t* out, int pitch) {
    State& s = S();
    uint8_t all = 255;
    bool uniform = true;
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = src + static_cast<size_t>(y) * w * 4;
        uint8_t* line = out + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < w; ++x, in += 4) {
            uniform = uniform && std::memcmp(in, src, 4) == 0;
            uint8_t r = in[0], g = in[1], b = in[2], a = in[3];
            all &= a;
            if (mask) {
                r = g = b = 255;
                a = a > 127 ? 255 : 0;  // alpha above one half
            }
            const uint32_t argb = (uint32_t{a} << 24) | (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
            std::memcpy(line + static_cast<size_t>(x) * 4, &argb, 4);
        }
    }
    s.convertedOpaque = all == 255;
    s.convertedUniform = uniform;
}

// Converts the texture's pixels into its GPU copy and gives its first texel. SDL's software renderer lends
// a streaming texture its own pixels, so they are written there, with no upload buffer to hold; other
// renderers copy them from a buffer kept for it.
bool WriteCopy(SDL_Texture* texture, const Texture2D& t, bool mask, uint32_t& first) {
    State& s = S();
    std::vector<uint8_t> fromCopy;
    const std::vector<uint8_t>& src = SourcePixels(t, fromCopy);
    const int w = t.width(), h = t.height();
    if (src.size() != static_cast<size_t>(w) * h * 4) return false;
    if (s.readable) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
        Convert(src.data(), w, h, mask, static_cast<uint8_t*>(pixels), pitch);
        std::memcpy(&first, pixels, 4);
        SDL_UnlockTexture(texture);
        return true;
    }
    s.convert.resize(src.size());
    Convert(src.data(), w, h, mask, s.convert.data(), w * 4);
    std::memcpy(&first, s.convert.data(), 4);
    return SDL_UpdateTexture(texture, nullptr, s.convert.data(), w * 4) == 0;
}

SDL_Texture* Upload(std::unordered_map<const Texture2D*, Cached>& cache, const Texture2D* texture,
                    bool mask) {
    State& s = S();
    if (!texture || !s.renderer) return nullptr;
    Cached& c = cache[texture];
    const uint64_t version = texture->version();
    if (c.texture && c.version == version) return c.texture;
    if (c.failedVersion == version) return nullptr;
    const int w = texture->width(), h = texture->height();
    // A mask copy of a texture whose pixels went reads them from the texture's own GPU copy.
    const bool fromCopy = mask && !texture->pixelsInMemory() && Graphics::Uploaded(texture) && s.readable;
    if (w < 1 || h < 1 || (!fromCopy && texture->pixels().size() != static_cast<size_t>(w) * h * 4)) {
        Debug::LogError(Str("texture '", texture->path(), "' has no pixels to draw"));
        c.failedVersion = version;
        return nullptr;
    }
    if (!c.texture || c.width != w || c.height != h) {
        Destroy(c.texture);
        c.texture = SDL_CreateTexture(
            s.renderer, kFormat, s.readable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, w, h);
        if (!c.texture) {
            Debug::LogError(Str("cannot make a ", w, "x", h, " GPU texture for '", texture->path(),
                                "': ", SDL_GetError()));
            c.failedVersion = version;
            return nullptr;
        }
        c.width = w;
        c.height = h;
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        // Smoothed when scaled on the graphics side (a mask's cut-out then follows the shape rather than
        // the texel grid). SDL's software renderer smooths only its rotating copies, at a fourfold cost,
        // and blends its scaled copies unsmoothed anyway: it samples the nearest texel throughout.
        SDL_SetTextureScaleMode(c.texture, s.software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    uint32_t first = 0;
    if (!WriteCopy(c.texture, *texture, mask, first)) {
        Debug::LogError(Str("cannot upload texture '", texture->path(), "': ", SDL_GetError()));
        c.failedVersion = version;
        return nullptr;
    }
    c.version = version;
    c.opaque = s.convertedOpaque;
    c.uniform = s.convertedUniform;
    if (c.uniform) c.first = first;
    // Nothing reads the pixels on the CPU once they are here, but the software renderer's sized copies,
    // which read them here too when it lets them.
    if (!s.software || s.readable) texture->ReleasePixels();
    return c.texture;
}

// Replacing a work texture destroys the old one, so a pointer from an earlier call may be dead
// after a request for another size.
SDL_Texture* EnsureWork(Work& w, int width, int height, int access) {
    State& s = S();
    if (!s.renderer || width < 1 || height < 1) return nullptr;
    // A streaming texture may be larger than asked; a target must match exactly. After 800 x 600,
    // a request for 640 x 480 reuses the stream but remakes a target.
    if (w.texture && w.width >= width && w.height >= height &&
        (access == SDL_TEXTUREACCESS_STREAMING || (w.width == width && w.height == height)))
        return w.texture;
    Destroy(w.texture);
    w.texture = SDL_CreateTexture(s.renderer, kFormat, access, width, height);
    if (!w.texture) {
        Debug::LogError(Str("cannot make a ", width, "x", height, " work texture: ", SDL_GetError()));
        w.width = w.height = 0;
        return nullptr;
    }
    w.width = width;
    w.height = height;
    return w.texture;
}
}  // namespace

Color PixelImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || empty()) return Color::clear();
    // Rows are stored from the top while y counts from the bottom: with height 4, y = 0 reads row
    // 3 and y = 3 reads row 0.
    const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Graphics::InitWindow(SDL_Window* window) {
    // Comes before the window check, so even a refused call ends the previous run.
    Shutdown();
    if (!window) {
        Debug::LogError("Graphics::InitWindow: no window");
        return false;
    }
    State& s = S();
    s.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!s.renderer) {
        Debug::LogWarning(Str("no hardware renderer (", SDL_GetError(), "); drawing in software"));
        s.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!s.renderer) {
        Debug::LogError(Str("cannot make a renderer for the window: ", SDL_GetError()));
        return false;
    }
    s.window = window;
    if (!MakeFrame()) {
        Shutdown();
        return false;
    }
    // Screen gets the window size, while `width` and `height` keep the drawable size from
    // MakeFrame. On a high-density display these may be 800 x 600 and 1600 x 1200.
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    Screen::SetSize(w, h);  // pointer positions and camera maths are in window pixels
    Started();
    return true;
}

bool Graphics::InitHeadless(int width, int height) {
    Shutdown();
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        Debug::LogError(Str("Graphics::InitHeadless: size ", width, "x", height, " must be 1..", kMaxSide));
        return false;
    }
    State& s = S();
    s.surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFormat);
    if (s.surface) s.renderer = SDL_CreateSoftwareRenderer(s.surface);
    // Also catches a failed surface, since the renderer is then still null from Shutdown.
    if (!s.renderer) {
        Debug::LogError(Str("cannot make the headless renderer: ", SDL_GetError()));
        Shutdown();
        return false;
    }
    s.width = width;
    s.height = height;
    Screen::SetSize(width, height);
    Started();
    return true;
}

void Graphics::Resize(int width, int height) {
    State& s = S();
    if (!s.renderer) return;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        Debug::LogWarning(Str("Graphics::Resize: size ", width, "x", height, " refused"));
        return;
    }
    if (s.window) {
        // The window already has its new size; the frame target follows the drawable size.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(s.renderer, &w, &h);
        // A missing frame is tried again here even when the size is unchanged.
        if (w != s.width || h != s.height || !s.frame) MakeFrame();
        return;
    }
    // Stopping early keeps the uploaded textures, which a restart would throw away.
    if (width == s.width && height == s.height) return;
    // A software renderer is bound to its image: a new size needs a new renderer.
    InitHeadless(width, height);
}

void Graphics::Shutdown() {
    State& s = S();
    if (!s.renderer && !s.surface) return;
    Texture2D::SetLoadListener({});
    SizedCopies::Clear();
    RotatedCopies::Clear();
    TransformedCopy::Clear();
    DestroyCache(s.textures);
    DestroyCache(s.masks);
    for (Work& w : s.work) {
        Destroy(w.texture);
        w = Work{};
    }
    Destroy(s.stream.texture);
    s.stream = Work{};
    Destroy(s.frame);
    if (s.renderer) SDL_DestroyRenderer(s.renderer);  // also frees textures others made on it
    if (s.surface) SDL_FreeSurface(s.surface);
    s.renderer = nullptr;
    s.surface = nullptr;
    s.window = nullptr;
    s.width = s.height = 0;
    s.customBlend = false;
    s.software = false;
    s.readable = false;
    ++s.generation;
    std::vector<uint8_t>().swap(s.convert);
}

bool Graphics::ready() {
    return S().renderer != nullptr;
}
bool Graphics::headless() {
    return S().surface != nullptr;
}
SDL_Renderer* Graphics::renderer() {
    return S().renderer;
}
int Graphics::width() {
    return S().width;
}
int Graphics::height() {
    return S().height;
}
// Null in headless runs and when the frame target could not be made.
SDL_Texture* Graphics::screenTarget() {
    return S().frame;
}
uint64_t Graphics::generation() {
    return S().generation;
}
bool Graphics::customBlendModes() {
    return S().customBlend;
}
bool Graphics::software() {
    return S().software;
}

SDL_Surface* Graphics::screenSurface() {
    State& s = S();
    if (!s.renderer || !s.surface || s.window || SDL_GetRenderTarget(s.renderer)) return nullptr;
    SDL_RenderFlush(s.renderer);  // what was asked of SDL so far lies below
    return s.surface;
}

SDL_Texture* Graphics::TextureFor(const Texture2D* texture) {
    return Upload(S().textures, texture, false);
}
SDL_Texture* Graphics::MaskTextureFor(const Texture2D* texture) {
    return Upload(S().masks, texture, true);
}

// Looks up without uploading, so the answer is false until TextureFor has succeeded for the
// current version. Null is never stored as a key and gives false as well.
bool Graphics::TextureOpaque(const Texture2D* texture) {
    const auto it = S().textures.find(texture);
    return it != S().textures.end() && it->second.texture && it->second.opaque &&
           it->second.version == texture->version();
}

bool Graphics::TextureUniform(const Texture2D* texture, Color32& texel) {
    const auto it = S().textures.find(texture);
    if (it == S().textures.end() || !it->second.texture || !it->second.uniform ||
        it->second.version != texture->version())
        return false;
    const uint32_t argb = it->second.first;
    texel = {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb),
             static_cast<uint8_t>(argb >> 24)};
    return true;
}

void Graphics::ForgetTextures() {
    SizedCopies::Clear();
    RotatedCopies::Clear();
    DestroyCache(S().textures);
    DestroyCache(S().masks);
}

void Graphics::Unload(const Texture2D* texture) {
    if (!texture) return;
    State& s = S();
    SizedCopies::Forget(texture);
    for (auto* cache : {&s.textures, &s.masks})
        if (auto it = cache->find(texture); it != cache->end()) {
            Destroy(it->second.texture);
            cache->erase(it);
        }
    texture->ReleasePixels();
}

bool Graphics::Uploaded(const Texture2D* texture) {
    const auto it = S().textures.find(texture);
    return it != S().textures.end() && it->second.texture && it->second.version == texture->version();
}

Graphics::HeldBytes Graphics::held() {
    State& s = S();
    HeldBytes h;
    for (const auto& [t, c] : s.textures)
        if (c.texture) h.textures += static_cast<size_t>(c.width) * c.height * 4;
    for (const auto& [t, c] : s.masks)
        if (c.texture) h.masks += static_cast<size_t>(c.width) * c.height * 4;
    h.sizedCopies = SizedCopies::bytes();
    for (const Work& w : s.work)
        if (w.texture) h.work += static_cast<size_t>(w.width) * w.height * 4;
    if (s.stream.texture) h.work += static_cast<size_t>(s.stream.width) * s.stream.height * 4;
    if (s.frame) h.work += static_cast<size_t>(s.width) * s.height * 4;
    return h;
}

UploadedTexels::UploadedTexels(const Texture2D* texture) {
    State& s = S();
    if (!s.readable || !Graphics::Uploaded(texture)) return;
    SDL_Texture* t = s.textures.find(texture)->second.texture;
    void* pixels = nullptr;
    int pitchBytes = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitchBytes) != 0) return;
    locked_ = t;
    argb = static_cast<const uint32_t*>(pixels);
    pitch = pitchBytes / 4;
}

UploadedTexels::~UploadedTexels() {
    if (locked_) SDL_UnlockTexture(locked_);
}

SDL_Texture* Graphics::WorkTarget(int slot, int width, int height) {
    State& s = S();
    if (slot < 0 || slot >= static_cast<int>(s.work.size())) {
        Debug::LogError(Str("Graphics::WorkTarget: no slot ", slot));
        return nullptr;
    }
    return EnsureWork(s.work[slot], width, height, SDL_TEXTUREACCESS_TARGET);
}

// The texture may be larger than asked, so callers must draw just the part they filled. Without
// blending, its pixels replace the target's, alpha included.
SDL_Texture* Graphics::WorkStream(int width, int height) {
    State& s = S();
    SDL_Texture* t = EnsureWork(s.stream, width, height, SDL_TEXTUREACCESS_STREAMING);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return t;
}

void Graphics::UseTarget(SDL_Texture* target) {
    State& s = S();
    if (!s.renderer) return;
    SDL_SetRenderTarget(s.renderer, target);
    // Viewport and clip apply to the current target, so they are reset after the switch.
    SDL_RenderSetViewport(s.renderer, nullptr);
    SDL_RenderSetClipRect(s.renderer, nullptr);
}

void Graphics::Fill(int x, int y, int w, int h, Color color) {
    State& s = S();
    if (!s.renderer) return;
    auto channel = [](float v) {
        // Non-finite values become 0 before the clamp, as NaN would pass through it. 0.5 * 255 =
        // 127.5 rounds to 128.
        return static_cast<Uint8>(std::lround(std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f) * 255));
    };
    const SDL_Rect rect{x, y, w, h};
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(s.renderer, channel(color.r), channel(color.g), channel(color.b),
                           channel(color.a));
    SDL_RenderFillRect(s.renderer, &rect);
    // Puts back the blend mode that Started set, which other drawing on this renderer expects.
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
}

bool Graphics::ReadTargetPixels(int x, int y, int w, int h, std::vector<uint8_t>& rgba) {
    State& s = S();
    if (!s.renderer || w < 1 || h < 1) return false;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    SDL_Rect r{x, y, w, h};
    // RGBA32 names the byte order r, g, b, a on any machine, as PixelImage stores it.
    if (SDL_RenderReadPixels(s.renderer, &r, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        Debug::LogError(Str("cannot read pixels back: ", SDL_GetError()));
        return false;
    }
    return true;
}

PixelImage Graphics::ReadPixels() {
    State& s = S();
    PixelImage image;
    if (!s.renderer) {
        Debug::LogError("Graphics::ReadPixels: graphics not started");
        return image;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(s.renderer);
    // A null frame selects the renderer's own target, which in headless runs is the memory image.
    UseTarget(s.frame);
    if (ReadTargetPixels(0, 0, s.width, s.height, image.rgba)) {
        image.width = s.width;
        image.height = s.height;
    } else {
        // ReadTargetPixels sizes the buffer before reading, so it is emptied here to make empty()
        // report the failure.
        image.rgba.clear();
    }
    SDL_SetRenderTarget(s.renderer, previous);
    return image;
}

bool Graphics::SavePNG(const std::string& path) {
    PixelImage image = ReadPixels();
    if (image.empty()) {
        Debug::LogError(Str("no screenshot written to ", path, ": nothing drawn"));
        return false;
    }
    std::error_code ec;
    std::filesystem::path p(path);
    // With the error code this overload does not throw for file system errors; a folder that could
    // not be made shows up as a failed save below.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // The surface borrows the image's pixels without copying, so `image` must outlive it; freeing
    // the surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height,
                                                              32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (surface) SDL_FreeSurface(surface);
    if (!ok) {
        Debug::LogError(Str("cannot write the screenshot to ", path, ": ", SDL_GetError()));
        return false;
    }
    Debug::Log(Str("screenshot written to ", path));
    return true;
}

void Graphics::Present() {
    State& s = S();
    if (!s.renderer || !s.window) return;  // headless: the frame stays in memory
    UseTarget(nullptr);
    if (s.frame) {
        // Copies the frame as it is; with blending, pixels with alpha below 255 would mix with
        // what the window held.
        SDL_SetTextureBlendMode(s.frame, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(s.renderer, s.frame, nullptr, nullptr);
    }
    SDL_RenderPresent(s.renderer);
}

}  // namespace Engine
