#include "Engine/Assets/ImageHeader.h"

#include <cstring>

namespace Engine {
namespace {
std::uint32_t Big32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
int Big16(const std::uint8_t* p) {
    return (p[0] << 8) | p[1];
}
int Clamped(std::uint32_t v) {
    return v > 0x7fffffffu ? 0x7fffffff : static_cast<int>(v);
}

std::optional<ImageSize> PngSize(const std::uint8_t* d, std::size_t n) {
    // Signature, then the first chunk, which must be IHDR: length, "IHDR", width, height.
    if (n < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) return std::nullopt;
    return ImageSize{Clamped(Big32(d + 16)), Clamped(Big32(d + 20))};
}

std::optional<ImageSize> JpegSize(const std::uint8_t* d, std::size_t n) {
    std::size_t at = 2;  // after start-of-image
    while (at + 4 <= n) {
        if (d[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = d[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // segments without a length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
        const int length = Big16(d + at + 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // length, precision, height, width
            if (at + 9 > n) return std::nullopt;
            return ImageSize{Big16(d + at + 7), Big16(d + at + 5)};
        }
        if (length < 2) return std::nullopt;
        at += 2 + static_cast<std::size_t>(length);
    }
    return std::nullopt;
}
}  // namespace

std::optional<ImageSize> DeclaredImageSize(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!data) return std::nullopt;
    if (size >= 8 && std::memcmp(data, kPng, 8) == 0) return PngSize(data, size);
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return JpegSize(data, size);
    return std::nullopt;
}

bool ImageSizeAllowed(ImageSize s) {
    return s.width > 0 && s.height > 0 && s.width <= kMaxImageSide && s.height <= kMaxImageSide &&
           static_cast<std::int64_t>(s.width) * s.height <= kMaxImagePixels;
}

}  // namespace Engine
