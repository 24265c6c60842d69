#pragma once
// The length of a .wav or .ogg file read from its headers, for when no mixer is open to decode it.
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// Seconds, or nothing with the reason in `error`.
std::optional<double> ReadClipLength(const std::filesystem::path& file, std::string& error);

}  // namespace Engine
