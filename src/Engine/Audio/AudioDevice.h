#pragma once
// The sound output. Everything audible goes through SDL2_mixer; without a sound card the mixer runs on
// SDL's silent "dummy" driver, so the same calls report the same state. Only when even that cannot open
// does playback become pure bookkeeping: a clip plays for its length, measured in frame time. Headless
// runs and CI use the silent driver.
#include <cstdint>
#include <string_view>

namespace Engine {

enum class AudioMode {
    Closed,
    Device,        // a real sound device
    SilentDriver,  // SDL's dummy driver: mixes in real time, plays nothing
    Bookkeeping,   // no mixer: playing state follows clip lengths and Time
};

std::string_view ToString(AudioMode mode);

class Audio {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;  // stereo

    // Opens the output. Headless runs go straight to the silent driver and never need a sound card.
    static AudioMode Init(bool headless = false);
    // Opens at `wanted` or, when that fails, at the next mode down (Device, SilentDriver, Bookkeeping).
    // While open, answers the current mode unchanged: Shutdown first to switch.
    static AudioMode Open(AudioMode wanted);
    // Opens with Init() when nothing has yet, so clips and sources work without an explicit start.
    static AudioMode EnsureOpen();
    // Stops every channel and closes the mixer. Clips stay loaded and decode again on the next open.
    static void Shutdown();

    static AudioMode mode();
    // A mixer is open (Device or SilentDriver).
    static bool mixing();
    // Changes on every open: decoded clips carry the one they were made for.
    static uint64_t generation();
    // Seconds on the clock that playback follows: real time while mixing, Time::timeAsDouble otherwise.
    static double Clock();
};

}  // namespace Engine
