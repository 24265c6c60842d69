/*
 * Opens and closes the sound output and knows which mode it is in. Open tries the wanted mode,
 * steps down on failure, raises the generation and then lets AudioChannels size the mixer.
 * Shutdown marks the channels stopped before it closes the mixer. Clips compare the generation to
 * see whether their samples belong to the current mixer, and channels time playback by Clock.
 */
#include "Engine/Audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstring>
#include <string>

#include "Engine/Audio/AudioChannels.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

namespace Engine {
namespace {
AudioMode g_mode = AudioMode::Closed;
// Raised by each Open that starts from Closed and never lowered; 0 means that nothing was opened
// yet.
uint64_t g_generation = 0;
// Tells Shutdown to call Mix_Quit; set even when the Ogg decoder is missing.
bool g_mixInit = false;

constexpr int kChunkSize = 1024;  // samples per mixing pass: ~23 ms of latency

// Starts SDL audio and the mixer; with `silent` on SDL's dummy driver whatever SDL_AUDIODRIVER says.
bool OpenMixer(bool silent, std::string& error) {
    // Below override priority, SDL would let the environment variable win over this hint.
    if (silent) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    // The driver is chosen by now; leave the setting as it was for the next open.
    if (silent) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (started != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(Audio::kFrequency, MIX_DEFAULT_FORMAT, Audio::kChannels, kChunkSize) != 0) {
        error = Mix_GetError();
        // Undoes the start above, so a failed open leaves no audio subsystem behind and Open can
        // try the silent driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // WAV needs no decoder library; Ogg Vorbis does, and its absence only costs the .ogg clips.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Debug::LogWarning(
            Str("audio: no Ogg Vorbis decoder (", Mix_GetError(), "); .ogg clips will not load"));
    g_mixInit = true;
    return true;
}

// The silent driver counts as silent even when SDL_AUDIODRIVER picked it for the "real" device.
AudioMode MixerMode() {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver && std::strcmp(driver, "dummy") == 0 ? AudioMode::SilentDriver : AudioMode::Device;
}
}  // namespace

std::string_view ToString(AudioMode mode) {
    switch (mode) {
        case AudioMode::Closed:
            return "closed";
        case AudioMode::Device:
            return "sound device";
        case AudioMode::SilentDriver:
            return "silent driver";
        case AudioMode::Bookkeeping:
            return "bookkeeping only";
    }
    return "unknown";
}

AudioMode Audio::Init(bool headless) {
    return Open(headless ? AudioMode::SilentDriver : AudioMode::Device);
}

AudioMode Audio::Open(AudioMode wanted) {
    // SDL_mixer counts its opens, and a second one would need a second Mix_CloseAudio, which
    // Shutdown does not make.
    if (g_mode != AudioMode::Closed) return g_mode;
    std::string error;
    AudioMode reached = AudioMode::Bookkeeping;
    // Asking for Closed is treated like asking for Device.
    if (wanted == AudioMode::Device || wanted == AudioMode::Closed) {
        if (OpenMixer(false, error)) {
            reached = MixerMode();
        } else {
            Debug::LogWarning(Str("audio: no sound device (", error, "); using the silent driver"));
            // Leads into the next block, which tries the silent driver. If that fails as well,
            // reached is still Bookkeeping.
            wanted = AudioMode::SilentDriver;
        }
    }
    if (wanted == AudioMode::SilentDriver) {
        if (OpenMixer(true, error)) {
            reached = AudioMode::SilentDriver;
        } else {
            Debug::LogWarning(Str("audio: the silent driver failed too (", error,
                                  "); sounds are tracked by clip length only"));
        }
    }
    // Set before the lines below, since mixing(), and DeviceOpened through it, read the mode.
    g_mode = reached;
    ++g_generation;
    if (mixing()) {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        Debug::Log(Str("audio: ", ToString(g_mode), " (", SDL_GetCurrentAudioDriver(), "), ", frequency,
                       " Hz, ", channels, " channels"));
    } else {
        Debug::Log("audio: bookkeeping only, nothing is mixed");
    }
    // Gives mixer channels to table entries acquired while the output was closed; without a mixer
    // it does nothing.
    AudioChannels::DeviceOpened();
    return g_mode;
}

AudioMode Audio::EnsureOpen() {
    return g_mode == AudioMode::Closed ? Init(false) : g_mode;
}

void Audio::Shutdown() {
    if (g_mode == AudioMode::Closed) return;
    // Entries left active would still pass for paused or playing sounds after the next open.
    AudioChannels::DeviceClosing();
    if (mixing()) {
        Mix_CloseAudio();
        if (g_mixInit) Mix_Quit();
        g_mixInit = false;
        // Pairs with SDL_InitSubSystem in OpenMixer; SDL counts these calls, so audio started
        // elsewhere stays up.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    g_mode = AudioMode::Closed;
}

AudioMode Audio::mode() {
    return g_mode;
}
bool Audio::mixing() {
    return g_mode == AudioMode::Device || g_mode == AudioMode::SilentDriver;
}
uint64_t Audio::generation() {
    return g_generation;
}

double Audio::Clock() {
    // The two clocks have unrelated zero points, so compare only readings taken in the same mode.
    // A running mixer plays in real time whatever the frame rate, hence the steady clock below.
    if (!mixing()) return Time::timeAsDouble;
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace Engine
