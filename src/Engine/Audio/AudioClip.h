#pragma once
// A sound loaded by resource path from a .wav or .ogg file. Clips up to kStreamSeconds long (the effects)
// are decoded whole into the mixer's format; longer ones (the music) are streamed from their file by the
// mixer's one music stream, a little at a time, so only one streamed clip sounds at once (AudioChannels).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Assets/Asset.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Engine {

class AudioClip : public Asset {
public:
    static inline const std::vector<std::string_view> kExtensions = {".wav", ".ogg"};
    static constexpr double kStreamSeconds = 10;
    // Null, with one warning, when the file is missing or cannot be decoded.
    static AudioClip* LoadAsset(const std::string& path);

    AudioClip() = default;
    ~AudioClip() override;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Seconds of sound.
    float length() const { return static_cast<float>(length_); }
    double lengthAsDouble() const { return length_; }
    // The file name without folders and extension ("ButtonClick").
    const std::string& name() const { return name_; }
    // The samples for the open mixer, decoded again after the mixer was reopened; null without a mixer
    // or when decoding fails (with a warning).
    Mix_Chunk* chunk();
    // Played from its file rather than decoded whole.
    bool streamed() const { return streamed_; }
    // The open stream of a streamed clip for the open mixer; null otherwise (with a warning on failure).
    Mix_Music* music();

private:
    bool Decode();
    bool OpenStream();
    void FreeChunk();

    std::filesystem::path file_;
    std::string name_;
    double length_ = 0;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    bool streamed_ = false;
    uint64_t chunkGeneration_ = 0;
};

}  // namespace Engine
