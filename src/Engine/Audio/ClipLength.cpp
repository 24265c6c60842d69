/*
 * Reads the whole file into memory, picks a parser by its first four bytes rather than its
 * extension, and answers the length in seconds. WAV data goes through SDL, which loads the samples
 * just to learn their byte count, while Ogg data is measured from page headers alone. Either
 * parser fails by returning nothing with a reason in `error`, which ReadClipLength passes on
 * unchanged.
 */
#include "Engine/Audio/ClipLength.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace Engine {
namespace {

// Works from the last byte down, so p[0] ends up lowest whatever the host's byte order: 44 AC 00
// 00 gives 0xAC44 = 44100. The caller must have checked that the bytes exist.
uint64_t LittleEndian(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

std::optional<double> WavLength(const std::vector<uint8_t>& bytes, std::string& error) {
    SDL_AudioSpec wav;
    Uint8* samples = nullptr;
    Uint32 size = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool loaded = SDL_LoadWAV_RW(rw, 0, &wav, &samples, &size) != nullptr;
    // SDL_LoadWAV_RW was given 0 and so left rw open; it is closed here on success and failure
    // alike.
    SDL_RWclose(rw);
    if (!loaded) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SDL_FreeWAV(samples);
    const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    if (frameBytes <= 0 || wav.freq <= 0) {
        error = "WAV header without a usable sample format";
        return std::nullopt;
    }
    // The integer division drops a partial last frame. For 16-bit stereo a frame is 4 bytes, so
    // 176400 bytes at 44100 Hz are 44100 frames, or 1 second.
    return static_cast<double>(size / frameBytes) / wav.freq;
}

// An Ogg Vorbis stream states its sample rate in the first page and its sample count as the granule
// position of its last page, so the length needs no decoding.
std::optional<double> OggVorbisLength(const std::vector<uint8_t>& bytes, std::string& error) {
    constexpr size_t kPageHeader = 27;
    const size_t n = bytes.size();
    if (n < kPageHeader || bytes[4] != 0) {
        error = "broken Ogg page";
        return std::nullopt;
    }
    // Byte 26 counts the one-byte segment sizes that follow the fixed header, so the first packet
    // starts after them: at 28 for one segment.
    const size_t body = kPageHeader + bytes[26];
    if (n < body + 16 || bytes[body] != 1 || std::memcmp(&bytes[body + 1], "vorbis", 6) != 0) {
        error = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    const uint64_t rate = LittleEndian(&bytes[body + 12], 4);
    const uint64_t serial = LittleEndian(&bytes[14], 4);
    // Starts at n - 27, the last place a full page header fits, so the reads below stay inside the
    // buffer. Testing before the decrement lets index 0 be tried without the unsigned counter
    // wrapping.
    for (size_t i = n - kPageHeader + 1; i-- > 0;) {
        if (std::memcmp(&bytes[i], "OggS", 4) != 0 || bytes[i + 4] != 0) continue;
        // Pages of another stream in the same file carry another serial, and their sample counts
        // do not belong to this rate.
        if (LittleEndian(&bytes[i + 14], 4) != serial) continue;
        const uint64_t granule = LittleEndian(&bytes[i + 6], 8);
        if (granule == ~uint64_t{0}) continue;  // no packet ends on this page
        if (rate == 0) break;
        return static_cast<double>(granule) / static_cast<double>(rate);
    }
    error = "Ogg Vorbis stream without a sample count";
    return std::nullopt;
}

}  // namespace

std::optional<double> ReadClipLength(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return WavLength(bytes, error);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return OggVorbisLength(bytes, error);
    error = "neither WAV nor Ogg data";
    return std::nullopt;
}

}  // namespace Engine
