/*
 * Lets a scene object play one main clip and overlapping one-shots through AudioChannels. The main
 * clip keeps its channel from the first Play until the source goes, while each one-shot holds its
 * own until Stop or until a later PlayOneShot finds it finished. Loudness combines volume, mute
 * and a one-shot's scale, and a change of volume or mute is sent to all held channels.
 */
#include "Engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioChannels.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {

// The channel table outlives the source, so channels not released here would stay marked as in
// use.
AudioSource::~AudioSource() {
    ReleaseChannels();
}

void AudioSource::Bind(Fields& f) {
    f("clip", clip_);
    f("loop", loop_);
    f("volume", volume_);
    f("playOnAwake", playOnAwake_);
    f("mute", mute_);
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseChannels();
}

void AudioSource::SetVolume(float volume) {
    // std::clamp lets NaN through, so it has to be refused before it reaches volume_.
    if (!std::isfinite(volume)) {
        Debug::LogWarning(Str("AudioSource '", gameObject() ? gameObject()->path() : std::string("?"),
                              "': volume is not a number; keeping ", volume_));
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (channel_ >= 0) AudioChannels::SetVolume(channel_, Loudness(1.0f));
    // The stored scale lets a new volume reach running one-shots: scale 0.5 at volume 0.8 gives
    // 0.4.
    for (const OneShot& s : oneShots_)
        AudioChannels::SetVolume(s.channel, Loudness(s.volumeScale));
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Setting the same volume again sends the new loudness to the channels. volume_ keeps its
    // value, so unmuting brings the old level back.
    SetVolume(volume_);
}

float AudioSource::Loudness(float scale) const {
    if (mute_) return 0.0f;
    // Volumes loaded from files skip SetVolume.
    return std::clamp(volume_ * scale, 0.0f, 1.0f);
}

bool AudioSource::CanPlay(const AudioClip* clip, const char* call) const {
    const char* why = !clip ? "no clip" : !isActiveAndEnabled() ? "the source is switched off" : nullptr;
    if (!why) return true;
    Debug::LogWarning(Str("AudioSource '", gameObject() ? gameObject()->path() : std::string("?"),
                          "': ", call, " ignored, ", why));
    return false;
}

void AudioSource::Play() {
    if (!CanPlay(clip_, "Play")) return;
    // The channel is kept after the clip ends, so a later Play reuses it and replaces what it was
    // playing.
    if (channel_ < 0) channel_ = AudioChannels::Acquire();
    AudioChannels::Play(channel_, *clip_, loop_, Loudness(1.0f));
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!CanPlay(clip, "PlayOneShot")) return;
    if (!std::isfinite(volumeScale)) volumeScale = 1.0f;
    // Done before Acquire, so that the channels of finished one-shots can be reused instead of
    // growing the table.
    ReleaseFinishedOneShots();
    int channel = AudioChannels::Acquire();
    if (!AudioChannels::Play(channel, *clip, false, Loudness(volumeScale))) {
        // The channel is not in oneShots_ yet, so no later cleanup would release it.
        AudioChannels::Release(channel);
        return;
    }
    oneShots_.push_back({channel, volumeScale});
}

void AudioSource::Pause() {
    if (channel_ >= 0) AudioChannels::Pause(channel_);
    for (const OneShot& s : oneShots_)
        AudioChannels::Pause(s.channel);
}

void AudioSource::UnPause() {
    if (channel_ >= 0) AudioChannels::Resume(channel_);
    for (const OneShot& s : oneShots_)
        AudioChannels::Resume(s.channel);
}

void AudioSource::Stop() {
    if (channel_ >= 0) AudioChannels::Halt(channel_);
    // One-shots give their channels back for good, paused ones included, while the main channel is
    // only halted and stays with the source.
    for (const OneShot& s : oneShots_)
        AudioChannels::Release(s.channel);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    if (channel_ >= 0 && AudioChannels::IsPlaying(channel_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const OneShot& s) { return AudioChannels::IsPlaying(s.channel); });
}

float AudioSource::time() const {
    return channel_ >= 0 ? static_cast<float>(AudioChannels::Position(channel_)) : 0.0f;
}

void AudioSource::ReleaseFinishedOneShots() {
    std::erase_if(oneShots_, [](const OneShot& s) {
        // A paused one-shot is not playing but must keep its channel, or UnPause would have
        // nothing to resume.
        if (AudioChannels::IsPlaying(s.channel) || AudioChannels::IsPaused(s.channel)) return false;
        AudioChannels::Release(s.channel);
        return true;
    });
}

void AudioSource::ReleaseChannels() {
    Stop();
    if (channel_ >= 0) AudioChannels::Release(channel_);
    // OnDestroy and the destructor both come here; -1 keeps the second call from releasing a
    // channel that may already belong to another source.
    channel_ = -1;
}

}  // namespace Engine
