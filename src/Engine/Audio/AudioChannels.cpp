#include "Engine/Audio/AudioChannels.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Log.h"

namespace Engine {
namespace {

struct ChannelState {
    bool inUse = false;
    bool active = false;  // started and neither halted nor seen at its end
    bool paused = false;
    bool loop = false;
    bool music = false;  // on the mixer's music stream (a streamed clip), not on its own channel
    double length = 0;
    double startedAt = 0;  // clock reading at the clip's start, moved on by the time spent paused
    double pausedAt = 0;
};

// Never destroyed: sources release their channels from destructors that may run during exit.
std::vector<ChannelState>& Table() {
    static auto* table = new std::vector<ChannelState>();
    return *table;
}

// The pointer goes stale when Acquire grows the table, so do not hold it across an Acquire.
ChannelState* Find(int channel) {
    auto& table = Table();
    if (channel < 0 || channel >= static_cast<int>(table.size())) {
        Debug::LogWarning(Str("audio: no channel ", channel));
        return nullptr;
    }
    return &table[channel];
}

// Maps 0..1 to the mixer's integer scale, so 0.5 gives half of MIX_MAX_VOLUME. NaN and infinity
// give full volume.
int MixerVolume(float volume) {
    if (!std::isfinite(volume)) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

int AudioChannels::Acquire() {
    auto& table = Table();
    auto it = std::find_if(table.begin(), table.end(), [](const ChannelState& c) { return !c.inUse; });
    if (it == table.end()) {
        table.emplace_back();
        // Growing the vector may move its storage, which invalidates the iterator found above.
        it = table.end() - 1;
        // Without an open mixer only the table grows; DeviceOpened hands the mixer the full count
        // later.
        if (Audio::mixing()) Mix_AllocateChannels(static_cast<int>(table.size()));
    }
    *it = ChannelState{};
    it->inUse = true;
    return static_cast<int>(it - table.begin());
}

void AudioChannels::Release(int channel) {
    if (ChannelState* c = Find(channel)) {
        // Halting first keeps a sound from running on in a channel that counts as free.
        Halt(channel);
        c->inUse = false;
    }
}

bool AudioChannels::Play(int channel, AudioClip& clip, bool loop, float volume) {
    ChannelState* c = Find(channel);
    if (!c) return false;
    Audio::EnsureOpen();
    if (Audio::mixing()) {
        Halt(channel);
        if (clip.streamed()) {
            Mix_Music* music = clip.music();  // warns when it cannot open
            if (!music) return false;
            // One music stream: whichever channel had it stops.
            for (int other = 0; other < count(); ++other)
                if (Table()[other].music) Halt(other);
            Mix_VolumeMusic(MixerVolume(volume));
            if (Mix_PlayMusic(music, loop ? -1 : 1) < 0) {
                Debug::LogWarning(Str("audio: cannot play ", clip.name(), ": ", Mix_GetError()));
                return false;
            }
            c->music = true;
        } else {
            Mix_Chunk* chunk = clip.chunk();  // warns when it cannot decode
            if (!chunk) return false;
            Mix_Volume(channel, MixerVolume(volume));
            if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
                Debug::LogWarning(Str("audio: cannot play ", clip.name(), ": ", Mix_GetError()));
                return false;
            }
        }
    }
    c->active = true;
    c->paused = false;
    c->loop = loop;
    c->length = clip.lengthAsDouble();
    c->startedAt = Audio::Clock();
    return true;
}

void AudioChannels::Pause(int channel) {
    ChannelState* c = Find(channel);
    if (!c || !IsPlaying(channel)) return;
    c->paused = true;
    c->pausedAt = Audio::Clock();
    if (Audio::mixing()) c->music ? Mix_PauseMusic() : Mix_Pause(channel);
}

void AudioChannels::Resume(int channel) {
    ChannelState* c = Find(channel);
    if (!c || !c->active || !c->paused) return;
    c->startedAt += Audio::Clock() - c->pausedAt;
    c->paused = false;
    if (Audio::mixing()) c->music ? Mix_ResumeMusic() : Mix_Resume(channel);
}

void AudioChannels::Halt(int channel) {
    ChannelState* c = Find(channel);
    if (!c) return;
    c->active = false;
    c->paused = false;
    if (Audio::mixing()) {
        if (c->music) Mix_HaltMusic();
        Mix_HaltChannel(channel);
    }
    c->music = false;
}

void AudioChannels::SetVolume(int channel, float volume) {
    ChannelState* c = Find(channel);
    if (!c || !Audio::mixing()) return;
    if (c->music)
        Mix_VolumeMusic(MixerVolume(volume));
    else
        Mix_Volume(channel, MixerVolume(volume));
}

bool AudioChannels::IsPlaying(int channel) {
    ChannelState* c = Find(channel);
    if (!c || !c->active || c->paused) return false;
    const bool playing = !Audio::mixing() ? c->loop || Audio::Clock() - c->startedAt < c->length
                         : c->music       ? Mix_PlayingMusic() != 0
                                          : Mix_Playing(channel) != 0;
    if (playing) return true;
    c->active = false;  // reached the end of a non-looping clip
    return false;
}

bool AudioChannels::IsPaused(int channel) {
    ChannelState* c = Find(channel);
    return c && c->active && c->paused;
}

double AudioChannels::Position(int channel) {
    ChannelState* c = Find(channel);
    if (!c || !(IsPlaying(channel) || IsPaused(channel))) return 0;
    // A paused channel is measured up to pausedAt, so its position stands still. A 2-second loop 5
    // seconds after its start is at 1.
    const double elapsed = (c->paused ? c->pausedAt : Audio::Clock()) - c->startedAt;
    if (c->loop && c->length > 0) return std::fmod(elapsed, c->length);
    return std::clamp(elapsed, 0.0, c->length);
}

int AudioChannels::count() {
    return static_cast<int>(Table().size());
}

int AudioChannels::inUse() {
    auto& table = Table();
    return static_cast<int>(
        std::count_if(table.begin(), table.end(), [](const ChannelState& c) { return c.inUse; }));
}

void AudioChannels::DeviceOpened() {
    if (Audio::mixing()) Mix_AllocateChannels(count());
}

void AudioChannels::DeviceClosing() {
    // The mixer's channels end with it.
    for (ChannelState& c : Table())
        c.active = c.paused = c.music = false;
}

}  // namespace Engine
