#pragma once
// A sound loaded by resource path from a .wav or .ogg file, decoded whole into the mixer's format.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Assets/Asset.h"

struct Mix_Chunk;

namespace Engine {

class AudioClip : public Asset {
public:
    static inline const std::vector<std::string_view> kExtensions = {".wav", ".ogg"};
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

private:
    bool Decode();
    void FreeChunk();

    std::filesystem::path file_;
    std::string name_;
    double length_ = 0;
    Mix_Chunk* chunk_ = nullptr;
    uint64_t chunkGeneration_ = 0;
};

}  // namespace Engine
