#pragma once
// gzip unpacking with a hard limit on the unpacked size, so a small hostile body cannot exhaust memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

// True when the bytes begin with the gzip magic (1f 8b).
bool LooksGzipped(std::span<const uint8_t> data);

// Unpacks one or more concatenated gzip members. Returns nothing (and logs why) when the data is not
// valid gzip, is truncated, or would unpack to more than `cap` bytes.
std::optional<std::vector<uint8_t>> Gunzip(std::span<const uint8_t> data, size_t cap);

}  // namespace Engine
