#pragma once
// Small files of the platform layer (the device id, the reminders) written through a temporary file and a
// rename, so that a crash leaves either the old or the new content, never a part.
#include <filesystem>
#include <optional>
#include <string>

namespace Mirt::SDK::Platforms {

// Creates the folder when needed, writes a temporary file next to `file`, flushes it to disk and renames it
// over `file`. Answers false with `error` set (nothing logged) when any step fails.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& content, std::string& error);

// The whole file, or nothing when it is missing or cannot be read (`error` then says why; empty when the
// file simply does not exist).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& error);

}  // namespace Mirt::SDK::Platforms
