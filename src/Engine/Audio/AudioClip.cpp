#include "Engine/Audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <optional>

#include "Engine/Assets/Resources.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/ClipLength.h"
#include "Engine/Core/Log.h"

namespace Engine {

AudioClip* AudioClip::LoadAsset(const std::string& path) {
    if (Asset* a = Resources::Cached("AudioClip", path)) return static_cast<AudioClip*>(a);
    auto file = Resources::FindFile(path, kExtensions);
    if (!file) {
        Resources::LogMissing("audio clip", path);
        return nullptr;
    }
    Audio::EnsureOpen();
    auto clip = std::make_unique<AudioClip>();
    clip->file_ = *file;
    clip->name_ = file->stem().string();
    std::string error;
    const std::optional<double> length = ReadClipLength(*file, error);
    clip->streamed_ = length && *length > kStreamSeconds;
    if (Audio::mixing() && !(clip->streamed_ ? clip->OpenStream() : clip->Decode())) return nullptr;
    if (!Audio::mixing() || clip->streamed_) {
        if (!length) {
            Debug::LogWarning(Str("cannot decode audio clip ", file->string(), ": ", error));
            return nullptr;
        }
        clip->length_ = *length;
    }
    return static_cast<AudioClip*>(Resources::Keep("AudioClip", path, std::move(clip)));
}

AudioClip::~AudioClip() {
    FreeChunk();
}

void AudioClip::FreeChunk() {
    // Mix_FreeChunk also halts any channel still playing it, Mix_FreeMusic the music stream.
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool AudioClip::OpenStream() {
    FreeChunk();
    music_ = Mix_LoadMUS(file_.string().c_str());
    if (!music_) {
        Debug::LogWarning(Str("cannot stream audio clip ", file_.string(), ": ", Mix_GetError()));
        return false;
    }
    chunkGeneration_ = Audio::generation();
    return true;
}

Mix_Music* AudioClip::music() {
    if (!Audio::mixing() || !streamed_) return nullptr;
    if (music_ && chunkGeneration_ == Audio::generation()) return music_;
    return OpenStream() ? music_ : nullptr;
}

bool AudioClip::Decode() {
    FreeChunk();
    SDL_RWops* file = SDL_RWFromFile(file_.string().c_str(), "rb");
    if (!file) {
        Debug::LogWarning(Str("cannot read audio clip ", file_.string(), ": ", SDL_GetError()));
        return false;
    }
    // Closed here: on some short files the mixer returns without closing a source it was given to close.
    chunk_ = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    if (!chunk_) {
        Debug::LogWarning(Str("cannot decode audio clip ", file_.string(), ": ", Mix_GetError()));
        return false;
    }
    chunkGeneration_ = Audio::generation();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // A frame holds one sample per channel: 16-bit stereo takes 4 bytes, so 176400 bytes at 44100
    // Hz last 1 second.
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (frameBytes > 0 && frequency > 0) length_ = static_cast<double>(chunk_->alen / frameBytes) / frequency;
    return true;
}

Mix_Chunk* AudioClip::chunk() {
    if (!Audio::mixing() || streamed_) return nullptr;
    // A chunk decoded for an earlier mixer may not match the format of this one.
    if (chunk_ && chunkGeneration_ == Audio::generation()) return chunk_;
    return Decode() ? chunk_ : nullptr;
}

}  // namespace Engine
