#pragma once
// Pixels in memory, RGBA 8 bits per channel, first row at the top. The renderer makes its own copy
// on the graphics side and refreshes it when `version` changes.
//
// Resource files and downloaded bytes are decoded on one path: PNG or JPEG only, and an image whose header
// declares more than the limits of ImageHeader.h is refused (a log line, null) before it is decoded.
#include <cstdint>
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

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    Color GetPixel(int x, int y) const;  // x from the left, y from the bottom
    void SetPixels(std::vector<uint8_t> rgba);
    uint64_t version() const { return version_; }

private:
    static std::unique_ptr<Texture2D> Decode(const std::uint8_t* data, std::size_t size,
                                             std::string_view what);
    static std::unique_ptr<Texture2D> FromSurface(SDL_Surface* loaded, std::string_view what);
    static Texture2D* KeepAtRunTime(std::unique_ptr<Texture2D> t);
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

}  // namespace Engine
