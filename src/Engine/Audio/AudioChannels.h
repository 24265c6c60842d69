#pragma once
// Mixer channels handed out to audio sources, one per source plus one per one-shot in flight. The table
// also keeps what the mixer cannot tell: where in its clip a channel is, and, without a mixer, whether it
// still plays at all.
namespace Engine {

class AudioClip;

class AudioChannels {
public:
    // A free channel, reusing released ones before growing the mixer's count.
    static int Acquire();
    // Stops the channel and makes it free for the next Acquire.
    static void Release(int channel);

    // Starts the clip from its beginning, replacing whatever the channel played. False (with a warning)
    // when the clip cannot be played.
    static bool Play(int channel, AudioClip& clip, bool loop, float volume);
    static void Pause(int channel);
    static void Resume(int channel);
    static void Halt(int channel);
    // 0..1, applied at once.
    static void SetVolume(int channel, float volume);

    // Started, not paused, and not yet at the end of a non-looping clip.
    static bool IsPlaying(int channel);
    static bool IsPaused(int channel);
    // Seconds into the clip (wrapped for loops); 0 when nothing plays.
    static double Position(int channel);

    // Channels handed out so far (the mixer's count) and those in use now.
    static int count();
    static int inUse();

    // Device hooks: a newly opened mixer gets the table's channel count; a closing one stops them all.
    static void DeviceOpened();
    static void DeviceClosing();
};

}  // namespace Engine
