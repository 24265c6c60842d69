// Audio clips and sources: loading, playback state on the silent driver and in bookkeeping mode, and the
// mixer channels that sources own.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Assets/Resources.h"
#include "Engine/Audio/AudioChannels.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Scene/World.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace Engine {
// googletest finds this through the argument's type, so it has to stand in the namespace of
// AudioMode. Failed comparisons then print the mode's name.
void PrintTo(AudioMode mode, std::ostream* out) {
    *out << ToString(mode);
}
}  // namespace Engine

namespace {

// Writes the lowest bytes of value, low byte first as WAV files need, whatever the machine's own
// byte order. 22050 is 0x5622, so with 4 bytes it becomes 22 56 00 00.
void Put(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// 16-bit PCM: a quiet 440 Hz sine.
void WriteWav(const fs::path& file, double seconds, int rate, int channels) {
    fs::create_directories(file.parent_path());
    // Rounded, not cut off, so a product that lands just below a whole number does not lose a
    // frame.
    const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * rate));
    // Two bytes for each sample of each channel: 0.25 s of stereo at 44100 Hz is 11025 frames and
    // 44100 bytes. Knowing it up front lets the header be written in one pass.
    const uint32_t dataBytes = frames * channels * 2;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size counts all that follows this field: 4 bytes for "WAVE", 24 for the format
    // chunk and 8 for the data chunk's header make 36, plus the samples.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    // Size of the format chunk's body, the six fields up to the bits per sample.
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, channels, 2);
    Put(out, rate, 4);
    // Bytes per second, followed by the bytes of one frame over all channels and the bits of one
    // sample. They must agree with dataBytes for the length to come out right.
    Put(out, rate * channels * 2, 4);
    Put(out, channels * 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) {
        // 6000 is under a fifth of what 16 bits can hold, so the wave never clips.
        const auto v = static_cast<int16_t>(6000 * std::sin(2 * std::numbers::pi * 440.0 * i / rate));
        // Channels are interleaved, and each gets the same sample. The cast to uint16_t keeps the
        // bit pattern of negative values.
        for (int c = 0; c < channels; ++c)
            Put(out, static_cast<uint16_t>(v), 2);
    }
}

// Counts lines by their "[warning]" tag, so messages of another level, such as errors, are left
// out of the number.
int CountWarnings(const std::string& err) {
    int n = 0;
    for (size_t at = err.find("[warning]"); at != std::string::npos; at = err.find("[warning]", at + 1))
        ++n;
    return n;
}

constexpr double kShort = 0.2;  // seconds of the clip that must end during a test

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        root_ = fs::temp_directory_path() / ("salon-audio-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(root_);
        WriteWav(root_ / "Sounds/Short.wav", kShort, 22050, 1);
        WriteWav(root_ / "Sounds/Stereo.wav", 0.25, 44100, 2);
        WriteWav(root_ / "Sounds/Tune.wav", 1.0, 22050, 1);
        fs::copy_file(fs::path(SALON_TEST_FIXTURES) / "audio/beep.ogg", root_ / "Sounds/Beep.ogg");
        Resources::SetRoot(root_);
    }
    void TearDown() override {
        Runtime::ResetForTest();
        fs::remove_all(root_);
    }

    // Makes a source that is silent until the test calls Play: the clip is set after the component
    // was added, so playOnAwake had nothing to start, and SetClip does not start it either.
    static AudioSource* MakeSource(const std::string& name, const std::string& clip, bool loop) {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetClip(Resources::Load<AudioClip>(clip));
        source->SetLoop(loop);
        return source;
    }

    // Lets playback time pass: real time while a mixer plays, frame time in bookkeeping mode. Answers
    // whether `done` came true before a deadline far beyond any clip used here.
    static bool AdvanceUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int frame = 0; frame < 3000; ++frame) {
            if (done()) return true;
            if (Audio::mixing()) {
                if (std::chrono::steady_clock::now() > deadline) break;
                SDL_Delay(10);
            }
            Runtime::Step(0.01);
        }
        return done();
    }
    // At least `seconds` of playback time.
    static void Advance(double seconds) {
        const double until = Audio::Clock() + seconds;
        AdvanceUntil([until] { return Audio::Clock() >= until; });
    }

    fs::path root_;
};

// The same behaviour must hold on the silent driver and without any mixer.
class AudioModeTest : public AudioTest, public ::testing::WithParamInterface<AudioMode> {
protected:
    // The base has to run first, as it empties the world and puts the sound files in place. Open
    // answers the mode it really reached; if that is not the one asked for, the fatal failure here
    // keeps the test body from running under the wrong mode.
    void SetUp() override {
        AudioTest::SetUp();
        ASSERT_EQ(Audio::Open(GetParam()), GetParam());
    }
};

// The name becomes the last part of the test's name, where googletest allows letters, digits and
// underscores, and it must differ for each value.
std::string ModeName(const ::testing::TestParamInfo<AudioMode>& info) {
    return info.param == AudioMode::SilentDriver ? "SilentDriver" : "Bookkeeping";
}

// Clips longer than kStreamSeconds (the music) play from their file on the mixer's one music stream; the
// effects stay decoded whole on their own channels.
TEST_F(AudioTest, LongClipsStreamOnTheMusicStreamOneAtATime) {
    ASSERT_EQ(Audio::Init(true), AudioMode::SilentDriver);
    WriteWav(root_ / "Sounds/Long.wav", AudioClip::kStreamSeconds + 2, 8000, 1);
    WriteWav(root_ / "Sounds/Other.wav", AudioClip::kStreamSeconds + 1, 8000, 1);
    AudioClip* tune = Resources::Load<AudioClip>("Sounds/Tune");
    AudioSource* music = MakeSource("Music", "Sounds/Long", true);
    AudioSource* other = MakeSource("Other", "Sounds/Other", false);
    ASSERT_TRUE(tune && music->clip() && other->clip());
    EXPECT_FALSE(tune->streamed());
    EXPECT_NE(tune->chunk(), nullptr);
    EXPECT_TRUE(music->clip()->streamed());
    EXPECT_EQ(music->clip()->chunk(), nullptr) << "never decoded whole";
    EXPECT_NEAR(music->clip()->length(), AudioClip::kStreamSeconds + 2, 1e-3);
    struct Step {
        const char* what;
        std::function<void()> act;
        bool musicPlays, otherPlays;
        int streamPlaying, streamPaused;
    };
    const Step steps[] = {
        {"played", [&] { music->Play(); }, true, false, 1, 0},
        {"paused", [&] { music->Pause(); }, false, false, 1, 1},
        {"resumed", [&] { music->UnPause(); }, true, false, 1, 0},
        {"another long clip takes the stream", [&] { other->Play(); }, false, true, 1, 0},
        {"played again", [&] { music->Play(); }, true, false, 1, 0},
        {"stopped", [&] { music->Stop(); }, false, false, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(music->isPlaying(), s.musicPlays);
        EXPECT_EQ(other->isPlaying(), s.otherPlays);
        EXPECT_EQ(Mix_PlayingMusic(), s.streamPlaying);
        EXPECT_EQ(Mix_PausedMusic(), s.streamPaused);
    }
    music->SetVolume(0.5f);
    music->Play();
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

}  // namespace

// Runs each AudioModeTest once per mode.
INSTANTIATE_TEST_SUITE_P(Modes, AudioModeTest,
                         ::testing::Values(AudioMode::SilentDriver, AudioMode::Bookkeeping), ModeName);

// ---- Clips ----------------------------------------------------------------------------------------------

TEST_P(AudioModeTest, ClipsLoadByPathWithTheirLength) {
    // Paths carry no extension: Sounds/Beep finds Beep.ogg just as Sounds/Short finds Short.wav.
    // The name is the last part of the path.
    struct Case {
        const char* path;
        const char* name;
        double length;
    };
    const Case cases[] = {
        {"Sounds/Short", "Short", kShort},  // mono, resampled by the mixer
        {"Sounds/Stereo", "Stereo", 0.25},  // already in the mixer's format
        {"Sounds/Beep", "Beep", 0.5},       // Ogg Vorbis
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        AudioClip* clip = Resources::Load<AudioClip>(c.path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->path(), c.path);
        // The tolerance leaves room for resampling, which can change the number of samples
        // slightly.
        EXPECT_NEAR(clip->length(), c.length, 0.01);
        // The same pointer again: a second load hands out the clip that is already there.
        EXPECT_EQ(Resources::Load<AudioClip>(c.path), clip) << "loaded twice";
    }
}

TEST_P(AudioModeTest, MissingOrUndecodableClipIsNullWithOneWarning) {
    // Four ways to fail: no file at all, a WAV start with junk behind it, an Ogg start with junk
    // behind it, and a file without any known start. Both modes must refuse them, whether or not a
    // mixer does the decoding.
    std::ofstream(root_ / "Sounds/Noise.wav") << "RIFF but nothing that follows makes a wave";
    std::ofstream(root_ / "Sounds/Scratch.ogg") << "OggS and then garbage, no Vorbis header in sight";
    std::ofstream(root_ / "Sounds/Text.wav") << "plain text";
    for (const char* path : {"Sounds/Nothing", "Sounds/Noise", "Sounds/Scratch", "Sounds/Text"}) {
        SCOPED_TRACE(path);
        // Capturing anew for each path makes the count apply to that clip alone.
        testing::internal::CaptureStderr();
        AudioClip* clip = Resources::Load<AudioClip>(path);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(clip, nullptr);
        EXPECT_EQ(CountWarnings(err), 1) << err;
    }
}

// A clip read from its headers while no mixer was open must still play once one is, and one decoded for
// a mixer must still play by its length when none is.
TEST_F(AudioTest, ClipsOutliveAChangeOfMode) {
    for (auto [first, then] : {std::pair{AudioMode::Bookkeeping, AudioMode::SilentDriver},
                               std::pair{AudioMode::SilentDriver, AudioMode::Bookkeeping}}) {
        SCOPED_TRACE(std::string(ToString(first)) + " -> " + std::string(ToString(then)));
        // Clears the previous round in the same order as TearDown, so the second pair starts with
        // a clip that was not loaded in the first.
        World::Reset();
        Audio::Shutdown();
        Resources::Clear();
        ASSERT_EQ(Audio::Open(first), first);
        // Looped, so the clip cannot end by itself and be mistaken for one stopped by the closing
        // output.
        AudioSource* source = MakeSource("Music", "Sounds/Beep", true);
        source->Play();
        ASSERT_TRUE(source->isPlaying());
        Audio::Shutdown();
        EXPECT_FALSE(source->isPlaying()) << "closing the output stops every channel";
        // The source and its clip are kept across this change and not loaded again, so the Play
        // below must cope with a clip made under the other mode.
        ASSERT_EQ(Audio::Open(then), then);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        if (Audio::mixing()) {
            // Asks the mixer itself, since isPlaying could be true from the engine's own records
            // with no sound running.
            EXPECT_TRUE(Mix_Playing(source->channel()));
        }
    }
}

// ---- Playback state ---------------------------------------------------------------------------------------

TEST_P(AudioModeTest, PlayPauseUnPauseStopTransitions) {
    // Looped, so that each change to isPlaying comes from a call in the test and not from the clip
    // running out.
    AudioSource* source = MakeSource("Music", "Sounds/Tune", true);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->channel(), -1) << "no channel before the first Play";

    source->Play();
    ASSERT_GE(source->channel(), 0);
    const int channel = source->channel();
    EXPECT_TRUE(source->isPlaying());

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    if (Audio::mixing()) {
        EXPECT_TRUE(Mix_Paused(channel));
    }
    // Compared exactly below: a paused source must report the same value, not one close to it.
    const float pausedAt = source->time();
    Advance(0.1);
    EXPECT_EQ(source->time(), pausedAt) << "time stands still while paused";

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    if (Audio::mixing()) {
        EXPECT_FALSE(Mix_Paused(channel));
    }

    // Paused first, so that the Play after it has a paused channel to wake. A mixer channel left
    // paused would stay silent although isPlaying says true.
    source->Pause();
    source->Play();  // restarts, paused or not
    EXPECT_TRUE(source->isPlaying());
    if (Audio::mixing()) {
        EXPECT_FALSE(Mix_Paused(channel));
    }

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stopping rewinds, whereas pausing above kept the position.
    EXPECT_EQ(source->time(), 0.0f);
    if (Audio::mixing()) {
        EXPECT_FALSE(Mix_Playing(channel));
    }
    source->UnPause();
    EXPECT_FALSE(source->isPlaying()) << "UnPause does not revive a stopped source";

    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->channel(), channel) << "a source keeps its channel";
}

TEST_P(AudioModeTest, NonLoopingClipEndsWhileLoopingClipPlaysOn) {
    // The two sources share one clip and differ only in looping, so the different outcome comes
    // from that flag.
    AudioSource* once = MakeSource("Once", "Sounds/Short", false);
    AudioSource* music = MakeSource("Music", "Sounds/Short", true);
    once->Play();
    music->Play();
    ASSERT_TRUE(once->isPlaying());

    // Polled, not computed, because with the silent driver the end comes in real time and not on a
    // known frame.
    EXPECT_TRUE(AdvanceUntil([&] { return !once->isPlaying(); })) << "a non-looping clip ends";
    EXPECT_EQ(once->time(), 0.0f);
    if (Audio::mixing()) {
        EXPECT_FALSE(Mix_Playing(once->channel()));
    }

    // 0.6 s is three times the clip's length, so the loop has to wrap more than once.
    Advance(3 * kShort);
    EXPECT_TRUE(music->isPlaying()) << "a looping clip never ends";
    EXPECT_GE(music->time(), 0.0f);
    EXPECT_LT(music->time(), kShort + 1e-3) << "a loop's time wraps at the clip's length";
}

// Frame time drives bookkeeping exactly, so positions can be checked there.
TEST_F(AudioTest, BookkeepingFollowsFrameTime) {
    ASSERT_EQ(Audio::Open(AudioMode::Bookkeeping), AudioMode::Bookkeeping);
    AudioSource* music = MakeSource("Music", "Sounds/Stereo", true);  // 0.25 s
    AudioSource* once = MakeSource("Once", "Sounds/Stereo", false);
    music->Play();
    once->Play();
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i)
            Runtime::Step(0.05);
    };
    frames(4);  // 0.2 s
    EXPECT_NEAR(music->time(), 0.2, 1e-4);
    EXPECT_TRUE(once->isPlaying());
    music->Pause();
    frames(10);
    EXPECT_NEAR(music->time(), 0.2, 1e-4) << "paused";
    EXPECT_FALSE(once->isPlaying()) << "ended at 0.25 s";
    music->UnPause();
    frames(2);  // 0.3 s into a 0.25 s loop
    EXPECT_NEAR(music->time(), 0.05, 1e-4);
    EXPECT_TRUE(music->isPlaying());
}

TEST_P(AudioModeTest, SwitchingOffStopsAndPlayOnAwakeStartsAgain) {
    // Built by hand and not with MakeSource: the clip has to be set before the object enters the
    // scene, because that is the moment playOnAwake acts.
    auto detached = std::make_unique<GameObject>("Music");
    auto* source = detached->AddComponent<AudioSource>();
    source->SetClip(Resources::Load<AudioClip>("Sounds/Tune"));
    source->SetLoop(true);
    EXPECT_TRUE(source->playOnAwake()) << "the default";
    GameObject* object = World::Get().AddRoot(World::Get().activeScene(), std::move(detached));
    EXPECT_TRUE(source->isPlaying()) << "playOnAwake";

    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    testing::internal::CaptureStderr();
    source->Play();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(source->isPlaying()) << "an inactive source does not play";
    EXPECT_EQ(CountWarnings(err), 1) << err;

    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << "playOnAwake on every activation";
    // Switching off just the component stops the sound as well, with the object itself still
    // active.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());

    source->SetEnabled(true);
    // With playOnAwake off, the source is stopped and its object switched off and on again.
    // Nothing should start it now.
    source->SetPlayOnAwake(false);
    source->Stop();
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(source->isPlaying());

    // The object is active again here, so the one warning must come from the missing clip and not
    // from an inactive source.
    source->SetClip(nullptr);
    testing::internal::CaptureStderr();
    source->Play();
    err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(CountWarnings(err), 1) << "Play without a clip: " << err;
}

// ---- Channels ---------------------------------------------------------------------------------------------

TEST_P(AudioModeTest, SourcesOwnSeparateChannelsAndGiveThemBack) {
    const int inUseBefore = AudioChannels::inUse();
    AudioSource* a = MakeSource("A", "Sounds/Tune", true);
    AudioSource* b = MakeSource("B", "Sounds/Tune", true);
    a->Play();
    b->Play();
    ASSERT_GE(a->channel(), 0);
    ASSERT_GE(b->channel(), 0);
    EXPECT_NE(a->channel(), b->channel());
    EXPECT_EQ(AudioChannels::inUse(), inUseBefore + 2);
    if (Audio::mixing()) {
        EXPECT_GE(Mix_AllocateChannels(-1), 2);
        EXPECT_TRUE(Mix_Playing(a->channel()));
        EXPECT_TRUE(Mix_Playing(b->channel()));
    }
    b->Stop();
    EXPECT_TRUE(a->isPlaying()) << "stopping one source leaves the other";

    const int freed = a->channel();
    const int count = AudioChannels::count();
    World::Get().Destroy(a->gameObject());
    Runtime::Step(0.01);
    EXPECT_EQ(AudioChannels::inUse(), inUseBefore + 1);
    if (Audio::mixing()) {
        EXPECT_FALSE(Mix_Playing(freed)) << "a destroyed source is silenced";
    }

    AudioSource* c = MakeSource("C", "Sounds/Tune", true);
    c->Play();
    EXPECT_EQ(c->channel(), freed) << "a freed channel is reused";
    EXPECT_EQ(AudioChannels::count(), count) << "without growing the mixer";
    EXPECT_TRUE(c->isPlaying());
}

TEST_P(AudioModeTest, OneShotsPlayOverTheClipOnChannelsOfTheirOwn) {
    AudioSource* source = MakeSource("Button", "Sounds/Tune", true);
    AudioClip* click = Resources::Load<AudioClip>("Sounds/Short");
    source->Play();
    // Includes the source's own channel, which it holds from Play on and keeps through Stop.
    // One-shots are counted on top of it.
    const int inUse = AudioChannels::inUse();
    source->PlayOneShot(click, 0.5f);
    source->PlayOneShot(click);
    // Checked at once, while both 0.2 s one-shots still run; each needs a channel of its own to
    // overlap.
    EXPECT_EQ(AudioChannels::inUse(), inUse + 2) << "one-shots overlap";
    if (Audio::mixing()) {
        EXPECT_TRUE(Mix_Playing(source->channel())) << "the clip is not interrupted";
    }

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioChannels::inUse(), inUse) << "Stop ends the one-shots and frees their channels";

    source->PlayOneShot(click);
    EXPECT_TRUE(source->isPlaying()) << "a one-shot alone counts as playing";
    // Nothing else is playing after the Stop, so isPlaying turns false when this one-shot runs
    // out.
    EXPECT_TRUE(AdvanceUntil([&] { return !source->isPlaying(); }));
    source->PlayOneShot(click);
    // One more than before and not two: the channel of the finished one-shot does not pile up.
    EXPECT_EQ(AudioChannels::inUse(), inUse + 1) << "a finished one-shot's channel is taken again";

    testing::internal::CaptureStderr();
    source->PlayOneShot(nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountWarnings(err), 1) << err;
}

TEST_F(AudioTest, VolumeAndMuteReachTheMixerAtOnce) {
    ASSERT_EQ(Audio::Init(true), AudioMode::SilentDriver);
    AudioSource* source = MakeSource("Music", "Sounds/Tune", true);
    // The one-shot uses the 1 s tune, not the short clip, so it is still playing while all the
    // steps run.
    AudioClip* click = Resources::Load<AudioClip>("Sounds/Tune");
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(click, 0.5f);
    const int channel = source->channel();
    const int oneShot = channel + 1;  // the next free channel
    // The mixer value is 128 times the source's volume, times the one-shot's own scale: 0.75 gives
    // 96 for the clip and 48 for the one-shot at 0.5. The volume field is what the source reports,
    // held within 0 to 1 and not changed by muting.
    struct Step {
        const char* what;
        std::function<void()> act;
        float volume;
        int clip, shot;  // mixer volumes, 0..128
    };
    // The steps run in order on one source. The 0.25 set while muted is heard once unmuted, as 32
    // and 16, and the value that is not a number leaves the 0.75 of the step before.
    const Step steps[] = {
        {"as played", [] {}, 0.5f, 64, 32},
        {"louder", [&] { source->SetVolume(1.0f); }, 1.0f, 128, 64},
        {"muted", [&] { source->SetMute(true); }, 1.0f, 0, 0},
        {"quieter while muted", [&] { source->SetVolume(0.25f); }, 0.25f, 0, 0},
        {"unmuted", [&] { source->SetMute(false); }, 0.25f, 32, 16},
        {"above 1", [&] { source->SetVolume(3.0f); }, 1.0f, 128, 64},
        {"below 0", [&] { source->SetVolume(-1.0f); }, 0.0f, 0, 0},
        {"restored", [&] { source->SetVolume(0.75f); }, 0.75f, 96, 48},
        {"not a number", [&] { source->SetVolume(std::numeric_limits<float>::quiet_NaN()); }, 0.75f, 96, 48},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_FLOAT_EQ(source->volume(), s.volume);
        // Asking with -1 reads the channel's volume without changing it.
        EXPECT_EQ(Mix_Volume(channel, -1), s.clip);
        EXPECT_EQ(Mix_Volume(oneShot, -1), s.shot);
    }
    EXPECT_TRUE(source->isPlaying()) << "muting does not stop";
}

// ---- Device and scene files -------------------------------------------------------------------------------

TEST_F(AudioTest, FallsBackToTheSilentDriverWithoutASoundDevice) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    // SDL takes the driver's name from this variable, and one it does not know makes opening a
    // real device fail on any machine.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    struct Case {
        bool headless;
        int warnings;  // the failed device attempt says so; headless never tries one
    };
    for (Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.headless ? "headless" : "window");
        testing::internal::CaptureStderr();
        AudioMode mode = Audio::Init(c.headless);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(mode, AudioMode::SilentDriver);
        EXPECT_EQ(CountWarnings(err), c.warnings) << err;
        AudioSource* source = MakeSource("Once", "Sounds/Short", false);
        source->Play();
        // Asks the mixer directly, which shows that the fallback really opened an output.
        EXPECT_TRUE(Mix_Playing(source->channel())) << "the mixer works on the silent driver";
        // Cleared by hand so that the second case opens its output from scratch; TearDown would
        // come too late.
        World::Reset();
        Audio::Shutdown();
        Resources::Clear();
    }
    // A variable that was not set is removed, not set to empty. The loop above uses EXPECT and no
    // ASSERT, so a failed check still reaches this point and later tests see the old setting.
    if (saved)
        setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST_F(AudioTest, SceneFilesSetTheFieldsAndLoadTheClipByPath) {
    ASSERT_EQ(Audio::Init(true), AudioMode::SilentDriver);
    Runtime::RegisterEngineComponents();
    LoadResult r = SceneSerializer::LoadTemplate(R"({"name": "Music", "components": [{"type": "AudioSource",
        "clip": "Sounds/Tune", "loop": true, "volume": 0.25, "playOnAwake": true, "mute": false}]})",
                                                 "Music.prefab");
    ASSERT_TRUE(r.ok()) << r.error;
    auto* source = r.roots[0]->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip(), Resources::Load<AudioClip>("Sounds/Tune"));
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->volume(), 0.25f);
    EXPECT_FALSE(source->isPlaying()) << "a template is not live";

    World::Get().AddRoot(World::Get().activeScene(), std::move(r.roots[0]));
    ASSERT_TRUE(source->isPlaying());
    EXPECT_EQ(Mix_Volume(source->channel(), -1), 32);

    Json dump = SceneSerializer::Dump();
    const Json& fields = dump.at("scenes").at(0).at("objects").at(0).at("components").at(0);
    EXPECT_EQ(fields["type"], "AudioSource");
    EXPECT_EQ(fields["clip"], "Sounds/Tune");
    EXPECT_EQ(fields["loop"], true);
}
