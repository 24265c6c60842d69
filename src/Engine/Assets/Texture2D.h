#pragma once
// Pixels in memory, RGBA 8 bits per channel, first row at the top. The renderer makes its own copy
// on the graphics side and refreshes it when `version` changes.
//
// Resource files and downloaded bytes are decoded on one path: PNG or JPEG only, and an image whose header
// declares more than the limits of ImageHeader.h is refused (a log line, null) before it is decoded.
//
// The pixels of a texture loaded from a file are a cache of that file: once the graphics side holds its
// copy they are let go (ReleasePixels), and whoever reads them after that gets the file decoded again.
// Textures made at run time (Create, FromEncoded) and any texture given new pixels (SetPixels) have nothing
// to read them back from and keep theirs. Paths marked with DecodeOnDemand are only measured at load (the
// size their header declares) and decoded when first read, or ahead of that on a thread of their own
// (Prefetch), so that art shown only now and then takes no memory until it is wanted. While graphics run,
// a texture decoded at load is uploaded at once (SetLoadListener), so at most one is held decoded.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Assets/Asset.h"
#include "Engine/Core/Math.h"

struct SDL_Surface;

namespace Engine {

class Texture2D : public Asset {
public:
    static inline const std::vector<std::string_view> kExtensions = {".png", ".jpg", ".jpeg"};
    static Texture2D* LoadAsset(const std::string& path);
    // A texture made at run time (downloads, captures); kept for the rest of the run.
    static Texture2D* Create(int width, int height, std::vector<uint8_t> rgba);
    // Decodes PNG or JPEG bytes; null (with a log line) when they are not an image.
    static Texture2D* FromEncoded(const std::vector<uint8_t>& bytes, std::string_view what);
    // Resource paths for which `which` answers true load without decoding (see above); empty: none.
    static void DecodeOnDemand(std::function<bool(const std::string& path)> which);
    // Called with every texture decoded at load: the graphics side uploads it then and there, so that its
    // pixels go before the next one is decoded rather than all being held until first drawn. Empty: none.
    static void SetLoadListener(std::function<void(const Texture2D&)> listener);

    Texture2D() = default;
    // A copy holds the pixels (decoded now, if they were let go) and no prefetch.
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D&) = delete;
    ~Texture2D() override;

    int width() const { return width_; }
    int height() const { return height_; }
    // Decodes the file again when the pixels were let go; empty when that fails (with a log line).
    const std::vector<uint8_t>& pixels() const;
    Color GetPixel(int x, int y) const;  // x from the left, y from the bottom
    void SetPixels(std::vector<uint8_t> rgba);
    uint64_t version() const { return version_; }

    // Whether the pixels can be let go: the texture was loaded from a file and not changed since.
    bool fromFile() const { return !file_.empty(); }
    // The decoded pixels are in memory now (a prefetch still running counts as not yet).
    bool pixelsInMemory() const { return !pixels_.empty(); }
    // Lets go of the pixels of a texture loaded from a file; others keep theirs.
    void ReleasePixels() const;
    // Starts decoding the file on a thread of its own when the pixels are not in memory; the next read
    // waits for it. Without a thread (a web page has none) the next read decodes, as without a prefetch.
    void Prefetch() const;
    // Bytes of decoded pixels held by every texture together.
    static size_t pixelBytesHeld();

private:
    static std::unique_ptr<Texture2D> Decode(const std::uint8_t* data, std::size_t size,
                                             std::string_view what);
    static std::unique_ptr<Texture2D> FromSurface(SDL_Surface* loaded, std::string_view what);
    static std::unique_ptr<Texture2D> DecodeFile(const std::filesystem::path& file);
    static Texture2D* KeepAtRunTime(std::unique_ptr<Texture2D> t);
    void Hold(std::vector<uint8_t> rgba) const;
    // Takes the pixels of the file decoded again, when they have the size the texture was loaded at.
    void Adopt(std::unique_ptr<Texture2D> decoded) const;
    int width_ = 0, height_ = 0;
    // A cache of the file for textures loaded from one (see above), hence mutable.
    mutable std::vector<uint8_t> pixels_;
    mutable std::future<std::unique_ptr<Texture2D>> prefetch_;
    mutable bool decodeFailed_ = false;
    std::filesystem::path file_;  // empty: made at run time or changed since loaded
    uint64_t version_ = 1;
};

}  // namespace Engine
