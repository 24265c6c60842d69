/*
 * Keeps one random UUID per data folder and answers it again on later calls. Get reads the file
 * and checks its text with IsValid; when that yields nothing usable it takes the id remembered for
 * this run, or else a new one from NewUuid, and tries to write it. One mutex is held over the
 * whole read, make and write sequence, so two threads cannot each make a different id for the same
 * folder.
 */
#include "SDK/Platforms/DeviceId.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <random>

#include "Engine/Core/Log.h"
#include "SDK/Platforms/AtomicFile.h"

namespace Mirt::SDK::Platforms {
namespace {

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

std::array<uint8_t, 16> RandomBytes() {
    std::array<uint8_t, 16> bytes{};
    try {
        std::random_device device;
        for (size_t i = 0; i < bytes.size(); i += 4) {
            // Each 32-bit word fills four bytes, lowest byte first: 0x11223344 becomes 44 33 22
            // 11.
            const uint32_t word = device();
            for (size_t k = 0; k < 4; ++k)
                bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
        }
        return bytes;
    } catch (const std::exception& e) {
        // Uniqueness is what matters here, not secrecy: clock and process id still separate installations.
        Engine::Debug::LogWarning(
            Engine::Str("device id: no random device (", e.what(), "); seeding from the clock instead"));
    }
    std::seed_seq seed{static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()),
                       static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()),
                       static_cast<uint64_t>(::getpid())};
    std::mt19937_64 generator(seed);
    // Two 64-bit words cover all 16 bytes, so nothing is left of an array the random device had
    // only partly filled.
    for (size_t i = 0; i < bytes.size(); i += 8) {
        const uint64_t word = generator();
        for (size_t k = 0; k < 8; ++k)
            bytes[i + k] = static_cast<uint8_t>(word >> (8 * k));
    }
    return bytes;
}

// The file may end with a line break (written by hand, or by an editor).
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
    return text;
}

std::mutex g_mutex;
// Ids made for folders that could not keep them, so that the run keeps answering the same one.
std::map<std::filesystem::path, std::string> g_runOnlyIds;

}  // namespace

std::string DeviceId::NewUuid() {
    std::array<uint8_t, 16> b = RandomBytes();
    // Only the upper half of the byte is replaced: 0xab becomes 0x4b, so the first hex digit is 4.
    b[6] = static_cast<uint8_t>((b[6] & 0x0f) | 0x40);  // version 4
    // The top two bits become 10: 0xff turns into 0xbf and 0x00 into 0x80, which limits the first
    // hex digit to 8, 9, a or b.
    b[8] = static_cast<uint8_t>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    id.reserve(36);
    for (size_t i = 0; i < b.size(); ++i) {
        // These are byte indexes. Four bytes make eight digits, so the first dash lands at text
        // position 8 and the others at 13, 18 and 23, where IsValid looks for them.
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += kHex[b[i] >> 4];
        id += kHex[b[i] & 0x0f];
    }
    return id;
}

bool DeviceId::IsValid(std::string_view id) {
    if (id.size() != 36) return false;
    for (size_t i = 0; i < id.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? id[i] != '-' : !IsLowerHex(id[i])) return false;
    }
    // Position 14 is the first digit of byte 6 and position 19 that of byte 8, the two bytes
    // NewUuid marks.
    return id[14] == '4' && (id[19] == '8' || id[19] == '9' || id[19] == 'a' || id[19] == 'b');
}

std::string DeviceId::Get(const std::filesystem::path& dataDir) {
    std::lock_guard lock(g_mutex);
    const std::filesystem::path file = dataDir / kFileName;
    std::string error;
    if (const std::optional<std::string> kept = ReadWholeFile(file, error)) {
        const std::string_view id = Trimmed(*kept);
        if (IsValid(id)) return std::string(id);
        Engine::Debug::LogWarning(
            Engine::Str("device id: ", file.string(), " does not hold a valid id; making a new one"));
    } else if (!error.empty()) {
        Engine::Debug::LogWarning(Engine::Str("device id: ", error, "; making a new one"));
    }

    // An earlier call may have failed to write its id. Trying that same id again means the answer
    // does not change if the folder becomes writable during the run.
    const auto runOnly = g_runOnlyIds.find(dataDir);
    const std::string id = runOnly != g_runOnlyIds.end() ? runOnly->second : NewUuid();
    if (WriteFileAtomically(file, id + "\n", error)) {
        Engine::Debug::Log(Engine::Str("device id: made a new id, kept in ", file.string()));
        // The file holds the id from now on. The iterator is still valid because the map has not
        // changed since the lookup.
        if (runOnly != g_runOnlyIds.end()) g_runOnlyIds.erase(runOnly);
        return id;
    }
    Engine::Debug::LogWarning(Engine::Str("device id: ", error, "; the id lives for this run only"));
    g_runOnlyIds[dataDir] = id;
    return id;
}

}  // namespace Mirt::SDK::Platforms
