#pragma once
// The size an encoded image declares in its header, read without decoding, so that a file or a download
// that declares more pixels than the limits below is refused before the decoder allocates for it. Only PNG
// (the IHDR chunk) and JPEG (the first start-of-frame segment) are read; other bytes have no size here.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace Engine {

struct ImageSize {
    int width = 0, height = 0;
};

// The largest image decoded: 8192 pixels a side and 16 M pixels (64 MB as RGBA) in all.
inline constexpr int kMaxImageSide = 8192;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 24;

// nullopt when the bytes start as neither a PNG nor a JPEG, or end before the size.
std::optional<ImageSize> DeclaredImageSize(const std::uint8_t* data, std::size_t size);
bool ImageSizeAllowed(ImageSize s);

}  // namespace Engine
