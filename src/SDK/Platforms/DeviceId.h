#pragma once
// This installation's device id: a random UUID (version 4) kept in the data folder, so that it stays the
// same from run to run. There is no advertising id on the desktop.
#include <filesystem>
#include <string>
#include <string_view>

namespace Mirt::SDK::Platforms {

struct DeviceId {
    static constexpr const char* kFileName = "device-id";

    // The id kept in dataDir/"device-id". A missing, unreadable or invalid file is replaced by a fresh id
    // (logged). When the folder cannot be written, one id serves every call of this run (logged).
    // Safe from any thread.
    static std::string Get(const std::filesystem::path& dataDir);

    // A new random UUID, version 4, in lower-case canonical form.
    static std::string NewUuid();
    // Canonical form "xxxxxxxx-xxxx-4xxx-Nxxx-xxxxxxxxxxxx" in lower case, N one of 8, 9, a, b.
    static bool IsValid(std::string_view id);
};

}  // namespace Mirt::SDK::Platforms
