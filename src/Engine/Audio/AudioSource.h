#pragma once
// Plays clips on the object it sits on, on a mixer channel of its own (taken on the first Play, given
// back when the component goes: OnDestroy frees it). Switching the source off stops it (OnDisable);
// playOnAwake starts it whenever it is switched on. Looping background music is a source with loop set.
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {

class AudioClip;

class AudioSource : public Behaviour {
    COMPONENT_TYPE(AudioSource)
public:
    AudioSource() = default;
    ~AudioSource() override;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void Bind(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    AudioClip* clip() const { return clip_; }
    // Used by the next Play; what plays now goes on.
    void SetClip(AudioClip* clip) { clip_ = clip; }
    bool loop() const { return loop_; }
    // Used by the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Clamped to 0..1, heard at once.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    // Silences the source without stopping it.
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    // Plays the clip from its start (again, if it was playing).
    void Play();
    // Pauses and resumes the clip and the one-shots.
    void Pause();
    void UnPause();
    // Stops the clip and the one-shots.
    void Stop();
    // Plays a clip once on top of whatever plays, at volume x volumeScale.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    // The clip or a one-shot is playing (not while paused).
    bool isPlaying() const;
    // Seconds into the clip; 0 when stopped.
    float time() const;
    // The source's own mixer channel, -1 before the first Play.
    int channel() const { return channel_; }

private:
    struct OneShot {
        int channel;
        float volumeScale;
    };
    bool CanPlay(const AudioClip* clip, const char* call) const;
    float Loudness(float scale) const;
    void ReleaseFinishedOneShots();
    void ReleaseChannels();

    AudioClip* clip_ = nullptr;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool playOnAwake_ = true;
    bool mute_ = false;
    int channel_ = -1;
    std::vector<OneShot> oneShots_;
};

}  // namespace Engine
