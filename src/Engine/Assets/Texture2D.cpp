#include "Engine/Assets/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

#include "Engine/Assets/ImageHeader.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Core/Log.h"

namespace Engine {
namespace {
std::atomic<uint64_t> g_runtimeCount{0};
std::atomic<size_t> g_pixelBytes{0};
std::function<bool(const std::string&)> g_onDemand;
std::function<void(const Texture2D&)> g_onLoad;
// A web page built without threads must not even try one: the C++ library of Emscripten, failing to start
// the thread of a std::async, waits for that work to end as it unwinds, and the page hangs for good.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreadsAvailable = false;
#else
constexpr bool kThreadsAvailable = true;
#endif

// Read in one piece of the file's size: grown a byte at a time, the buffer leaves a trail of freed copies.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    if (size < 0 || !in.seekg(0) ||
        !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Debug::LogWarning(Str("cannot read image ", file.string()));
        return std::nullopt;
    }
    return bytes;
}
}  // namespace

Texture2D::Texture2D(const Texture2D& other)
    : Asset(other),
      width_(other.width_),
      height_(other.height_),
      file_(other.file_),
      version_(other.version_) {
    Hold(other.pixels());
}

Texture2D::~Texture2D() {
    if (prefetch_.valid()) prefetch_.wait();
    g_pixelBytes -= pixels_.size();
}

size_t Texture2D::pixelBytesHeld() {
    return g_pixelBytes;
}

void Texture2D::DecodeOnDemand(std::function<bool(const std::string& path)> which) {
    g_onDemand = std::move(which);
}

void Texture2D::SetLoadListener(std::function<void(const Texture2D&)> listener) {
    g_onLoad = std::move(listener);
}

void Texture2D::Hold(std::vector<uint8_t> rgba) const {
    g_pixelBytes -= pixels_.size();
    pixels_ = std::move(rgba);
    g_pixelBytes += pixels_.size();
}

std::unique_ptr<Texture2D> Texture2D::DecodeFile(const std::filesystem::path& file) {
    const auto bytes = ReadBytes(file);
    return bytes ? Decode(bytes->data(), bytes->size(), file.string()) : nullptr;
}

void Texture2D::Adopt(std::unique_ptr<Texture2D> decoded) const {
    if (decoded && (decoded->width_ != width_ || decoded->height_ != height_)) {
        Debug::LogError(Str("image ", file_.string(), " is now ", decoded->width_, "x", decoded->height_,
                            ", not the ", width_, "x", height_, " it was loaded at; not drawn"));
        decoded.reset();
    }
    if (!decoded) {
        decodeFailed_ = true;  // said why; not tried again every frame
        return;
    }
    std::vector<uint8_t> rgba = std::exchange(decoded->pixels_, {});
    g_pixelBytes -= rgba.size();
    Hold(std::move(rgba));
}

const std::vector<uint8_t>& Texture2D::pixels() const {
    if (pixels_.empty() && !file_.empty() && !decodeFailed_) {
        if (!prefetch_.valid())
            Debug::Write(LogLevel::Debug, Str("texture ", file_.string(), " decoded again"));
        Adopt(prefetch_.valid() ? prefetch_.get() : DecodeFile(file_));
    }
    return pixels_;
}

void Texture2D::Prefetch() const {
    if (!pixels_.empty() || file_.empty() || prefetch_.valid() || decodeFailed_) return;
    if (!kThreadsAvailable) {
        prefetch_ = std::async(std::launch::deferred, &Texture2D::DecodeFile, file_);
        return;
    }
    try {
        prefetch_ = std::async(std::launch::async, &Texture2D::DecodeFile, file_);
    } catch (const std::system_error&) {
        // No thread to be had: decoded when first read, as without a prefetch.
        prefetch_ = std::async(std::launch::deferred, &Texture2D::DecodeFile, file_);
    }
}

void Texture2D::ReleasePixels() const {
    if (file_.empty()) return;
    if (prefetch_.valid()) prefetch_.get();  // the thread must not outlive what it decodes for
    Hold({});
}

std::unique_ptr<Texture2D> Texture2D::Decode(const std::uint8_t* data, std::size_t size,
                                             std::string_view what) {
    if (size == 0) {
        Debug::LogWarning(Str("cannot decode image ", what, ": no bytes"));
        return nullptr;
    }
    // The decoder allocates what the header declares; a lying header must not get that far.
    const std::optional<ImageSize> declared = DeclaredImageSize(data, size);
    if (!declared) {
        Debug::LogWarning(Str("cannot decode image ", what, ": not a PNG or JPEG image"));
        return nullptr;
    }
    if (!ImageSizeAllowed(*declared)) {
        Debug::LogWarning(Str("image ", what, " refused: it declares ", declared->width, "x",
                              declared->height, " pixels, more than ", kMaxImageSide, " a side or ",
                              kMaxImagePixels, " in all"));
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    return FromSurface(IMG_Load_RW(rw, 1), what);
}

std::unique_ptr<Texture2D> Texture2D::FromSurface(SDL_Surface* loaded, std::string_view what) {
    if (!loaded) {
        Debug::LogWarning(Str("cannot decode image ", what, ": ", IMG_GetError()));
        return nullptr;
    }
    auto t = std::make_unique<Texture2D>();
    t->width_ = loaded->w;
    t->height_ = loaded->h;
    std::vector<uint8_t> pixels(static_cast<size_t>(loaded->w) * loaded->h * 4);
    // Straight into the pixels where SDL converts the format without a surface of its own: a picture less
    // to hold while decoding. Paletted images and those with a colour key (which becomes alpha 0) go
    // through SDL's converted surface.
    bool converted = false;
    if (!SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && !SDL_HasColorKey(loaded) &&
        SDL_LockSurface(loaded) == 0) {
        converted =
            SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                              SDL_PIXELFORMAT_RGBA32, pixels.data(), loaded->w * 4) == 0;
        SDL_UnlockSurface(loaded);
    }
    if (!converted) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba) {
            Debug::LogWarning(Str("cannot convert image ", what, ": ", SDL_GetError()));
            SDL_FreeSurface(loaded);
            return nullptr;
        }
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                        static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(loaded);
    t->Hold(std::move(pixels));
    return t;
}

Texture2D* Texture2D::KeepAtRunTime(std::unique_ptr<Texture2D> t) {
    std::string key = "(run time " + std::to_string(++g_runtimeCount) + ")";
    auto* kept = static_cast<Texture2D*>(Resources::Keep("Texture2D", key, std::move(t)));
    kept->SetPath("");  // made at run time: no resource path
    return kept;
}

Texture2D* Texture2D::LoadAsset(const std::string& path) {
    if (Asset* a = Resources::Cached("Texture2D", path)) return static_cast<Texture2D*>(a);
    auto file = Resources::FindFile(path, kExtensions);
    if (!file) {
        Resources::LogMissing("texture", path);
        return nullptr;
    }
    std::unique_ptr<Texture2D> t;
    if (g_onDemand && g_onDemand(path)) {
        // Measured now, decoded when first read: the header's size is what the decoder makes.
        const auto bytes = ReadBytes(*file);
        if (!bytes) return nullptr;
        const std::optional<ImageSize> declared = DeclaredImageSize(bytes->data(), bytes->size());
        if (!declared || !ImageSizeAllowed(*declared)) {
            Decode(bytes->data(), bytes->size(), file->string());  // says why it is refused
            return nullptr;
        }
        t = std::make_unique<Texture2D>();
        t->width_ = declared->width;
        t->height_ = declared->height;
    } else {
        t = DecodeFile(*file);
        if (!t) return nullptr;
    }
    t->file_ = *file;
    auto* kept = static_cast<Texture2D*>(Resources::Keep("Texture2D", path, std::move(t)));
    if (g_onLoad && kept->pixelsInMemory()) g_onLoad(*kept);
    return kept;
}

Texture2D* Texture2D::FromEncoded(const std::vector<uint8_t>& bytes, std::string_view what) {
    auto t = Decode(bytes.data(), bytes.size(), what);
    return t ? KeepAtRunTime(std::move(t)) : nullptr;
}

Texture2D* Texture2D::Create(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Debug::LogError(
            Str("Texture2D::Create: ", width, "x", height, " does not match ", rgba.size(), " bytes"));
        return nullptr;
    }
    auto t = std::make_unique<Texture2D>();
    t->width_ = width;
    t->height_ = height;
    t->Hold(std::move(rgba));
    return KeepAtRunTime(std::move(t));
}

Color Texture2D::GetPixel(int x, int y) const {
    if (width_ == 0 || height_ == 0) return Color::clear();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::vector<uint8_t>& all = pixels();
    if (all.empty()) return Color::clear();
    const uint8_t* p = &all[(static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != static_cast<size_t>(width_) * height_ * 4) {
        Debug::LogError("Texture2D::SetPixels: size does not match the texture");
        return;
    }
    if (prefetch_.valid()) prefetch_.get();
    Hold(std::move(rgba));
    file_.clear();  // no longer what the file holds
    ++version_;
}

}  // namespace Engine
