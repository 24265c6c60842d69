// The game's sounds on their four sources under the SDK's music and sound switches, and the sparkle that
// follows the finger.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Contents/Mananger/C_Saund.h"
#include "Contents/Other/C_Particle.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/World.h"
#include "SDK/MirtCenter.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// The facade as the game sees it: the two switches.
class Switches : public Mirt::IMirtCenter {
public:
    // Tests set these before f_Init, after which the sources are expected to follow them.
    bool music = true;
    bool sound = true;
    Behaviour* routineHost() const override { return nullptr; }
    bool GetMusic() override { return music; }
    bool GetSound() override { return sound; }
    int GetLanguage() override { return 10; }
    void ShowSetting(Mirt::DL_OnBeforeShowing, Mirt::DL_OnDone) override {}
    void ShowParentControl(Mirt::DL_OnButtonResponce) override {}
    void GetData(Mirt::DL_OnGetData) override {}
    void ChangeOrientation(int) override {}
    void AddEvents(std::string, std::string, std::string, float) override {}
    void AppQuit() override {}
};

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    // Stepping on by one character ends the loop once no match is left; text without the part
    // gives 0.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// What a source plays now, by resource path; empty when silent.
std::string Playing(const AudioSource* source) {
    // A source may have no clip, so the clip is tested before its path is read.
    return source->isPlaying() && source->clip() ? source->clip()->path() : "";
}

void Frames(int n) {
    for (int i = 0; i < n; ++i)
        Runtime::Step(1.0 / 60.0);
}

// Playback follows frame time (no mixer), so clip ends fall where the frames put them.
class SaundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mirt::MirtCenter::mi_this = &switches;
        ASSERT_NO_FATAL_FAILURE(Fresh());
    }
    void TearDown() override {
        Runtime::ResetForTest();
        Mirt::MirtCenter::mi_this = nullptr;
    }
    // A new run with the sound object: four sources, the music one looping as the scene sets it.
    void Fresh() {
        Runtime::ResetForTest();
        RuntimeSettings settings;
        settings.resources = SALON_RESOURCES_DIR;
        settings.audio = AudioMode::Bookkeeping;
        Runtime::Start(settings);
        ASSERT_EQ(Audio::mode(), AudioMode::Bookkeeping);
        C_Saund::mc_this = nullptr;
        C_Saund::m_isMusic = C_Saund::m_isSound = true;
        GameObject* o = GameObject::Create("Saund");
        saund = o->AddComponent<C_Saund>();
        auto source = [o](const char* name, bool loop) {
            auto* s =
                World::Get().AddChild(o, std::make_unique<GameObject>(name))->AddComponent<AudioSource>();
            s->SetLoop(loop);
            return s;
        };
        saund->ma_bg = source("Music", true);
        saund->ma_ui = source("Ui", false);
        saund->ma_workInstrument = source("Work", false);
        saund->ma_player = source("Voice", false);
    }

    Switches switches;
    C_Saund* saund = nullptr;
};

TEST_F(SaundTest, SoundOffSilencesClicksWorkAndVoiceAndMusicOffNeverStartsMusic) {
    struct Case {
        bool music, sound;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", sound " << c.sound);
        // A new scene for every case, so no clip from the case before can still be playing.
        Fresh();
        switches.music = c.music;
        switches.sound = c.sound;
        saund->f_Init();
        EXPECT_EQ(C_Saund::mc_this, saund);
        // The numbers are clip slots: click 0 is ButtonClick, work 5 is Scissors and voice 7 is
        // Emotion_7.
        saund->f_Click(0);
        saund->f_WorkInstrument(5);
        saund->f_PlayerSaund(7);
        EXPECT_EQ(Playing(saund->ma_bg), c.music ? "Saund/BG" : "");
        EXPECT_EQ(Playing(saund->ma_ui), c.sound ? "Saund/UI/ButtonClick" : "");
        EXPECT_EQ(Playing(saund->ma_workInstrument), c.sound ? "Saund/WorkInstrument/Scissors" : "");
        EXPECT_EQ(Playing(saund->ma_player), c.sound ? "Saund/Player/Emotion_7" : "");
        // The settings screen pauses and resumes; the return to the menu starts over.
        saund->SetPauseOn();
        EXPECT_FALSE(saund->ma_bg->isPlaying());
        // Resuming and starting over must not bring the music back when its switch is off, and
        // must leave it playing when it is on.
        saund->SetPauseOff();
        saund->f_Init();
        EXPECT_EQ(saund->ma_bg->isPlaying(), c.music);
    }
}

TEST_F(SaundTest, APlayingWorkClipIsNotRestartedAndADifferentOneWaitsForIt) {
    saund->f_Init();
    AudioSource* work = saund->ma_workInstrument;
    saund->f_WorkInstrument(5);  // scissors, 0.9 s
    // Thirty frames are 0.5 s, well inside the 0.9 s clip, so the calls that follow meet a source
    // that is still busy.
    Frames(30);
    const float into = work->time();
    ASSERT_GT(into, 0.4f);
    // Neither the same clip nor another one may interrupt: the scissors must go on from where they
    // were.
    saund->f_WorkInstrument(5);
    saund->f_WorkInstrument(2);
    EXPECT_EQ(Playing(work), "Saund/WorkInstrument/Scissors");
    EXPECT_GE(work->time(), into) << "restarted";

    // The towel is requested on each frame while the scissors finish, as a held instrument would
    // do. About 0.4 s remain, and the limit of 120 frames, or 2 s, only guards against a clip that
    // never ends.
    for (int i = 0; i < 120 && work->isPlaying(); ++i) {
        saund->f_WorkInstrument(2);
        if (work->isPlaying()) Frames(1);
    }
    // The loop leaves as soon as the source is silent, so this is the first request that finds it
    // free.
    saund->f_WorkInstrument(2);
    EXPECT_EQ(Playing(work), "Saund/WorkInstrument/Towel")
        << "the waiting clip starts once the first has ended";

    saund->f_StopInstrument();
    EXPECT_FALSE(work->isPlaying());
    // No frame passes after the stop, so the source has to be free again immediately.
    saund->f_WorkInstrument(7);
    EXPECT_EQ(Playing(work), "Saund/WorkInstrument/Curl") << "after a stop the next clip starts at once";
}

TEST_F(SaundTest, TheFourSourcesPlayIndependently) {
    saund->f_Init();
    saund->f_WorkInstrument(1);
    saund->f_PlayerSaund(0);
    saund->f_Click(3);
    // A tenth of a second moves the playback times off zero; otherwise a restarted clip could not
    // be told from an untouched one.
    Frames(6);
    const float voiceAt = saund->ma_player->time();
    const float workAt = saund->ma_workInstrument->time();
    ASSERT_GT(voiceAt, 0);

    // No frame runs from here to the end of the test, so the times of untouched sources can be
    // compared for exact equality.
    saund->f_Click(4);  // cuts the previous click only
    EXPECT_EQ(Playing(saund->ma_ui), "Saund/UI/ScissorClick");
    EXPECT_EQ(saund->ma_ui->time(), 0);
    EXPECT_EQ(Playing(saund->ma_player), "Saund/Player/Emotion_0");
    EXPECT_EQ(saund->ma_player->time(), voiceAt);
    EXPECT_EQ(Playing(saund->ma_workInstrument), "Saund/WorkInstrument/Shower");
    EXPECT_EQ(saund->ma_workInstrument->time(), workAt);
    EXPECT_EQ(Playing(saund->ma_bg), "Saund/BG");

    saund->f_PlayerSaund(9);  // a voice line leaves the click alone
    EXPECT_EQ(Playing(saund->ma_ui), "Saund/UI/ScissorClick");
    saund->f_StopInstrument();
    EXPECT_FALSE(saund->ma_workInstrument->isPlaying());
    EXPECT_EQ(Playing(saund->ma_player), "Saund/Player/Emotion_9");
    EXPECT_EQ(Playing(saund->ma_ui), "Saund/UI/ScissorClick");
    EXPECT_EQ(Playing(saund->ma_bg), "Saund/BG");
}

TEST_F(SaundTest, MissingClipsSlotsSourcesAndSdkAreReportedOnceAndStaySilent) {
    // Only two of the clips exist.
    const fs::path root = fs::temp_directory_path() / ("salon-saund-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since copy_file fails on
    // a file that already exists.
    fs::remove_all(root);
    for (const char* clip : {"Saund/BG.wav", "Saund/UI/ButtonClick.wav"}) {
        fs::create_directories((root / clip).parent_path());
        fs::copy_file(fs::path(SALON_RESOURCES_DIR) / clip, root / clip);
    }
    Resources::SetRoot(root);
    Mirt::MirtCenter::mi_this = nullptr;
    // Set to the opposite of what Fresh gives, so a value that is merely reset to true would be
    // noticed.
    C_Saund::m_isMusic = false;
    saund->ma_player = nullptr;

    testing::internal::CaptureStderr();
    saund->f_Init();
    // The second call shows which messages repeat: the one about the SDK comes with each f_Init,
    // while a missing clip is reported only the first time.
    saund->f_Init();
    EXPECT_FALSE(C_Saund::m_isMusic) << "without the SDK the switches keep their values";
    EXPECT_TRUE(C_Saund::m_isSound);
    saund->f_Click(0);
    // Each bad request is made three times, yet the checks below allow one line for each.
    for (int i = 0; i < 3; ++i) {
        saund->f_Click(1);
        // Slots run from 0 to 14, so 15 is the first one past the end and -1 lies just before the
        // start.
        saund->f_Click(15);
        saund->f_Click(-1);
        saund->f_WorkInstrument(5);
        saund->f_PlayerSaund(5);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    // Removed before the checks, so a failed one does not leave the folder behind.
    fs::remove_all(root);

    EXPECT_EQ(Count(err, "the Mirt SDK is not there"), 2) << err;
    // 15 clicks, 8 work clips and 11 voice lines make 34, less the ButtonClick that was copied:
    // 33. The music is not in the sum because its file exists.
    EXPECT_EQ(Count(err, "could not be loaded"), 15 + 8 + 11 - 1) << "one line per missing clip";
    EXPECT_EQ(Count(err, "mc_uiClip[1] has no clip"), 1);
    EXPECT_EQ(Count(err, "mc_uiClip[15] does not exist"), 1);
    EXPECT_EQ(Count(err, "mc_uiClip[-1] does not exist"), 1);
    EXPECT_EQ(Count(err, "mc_workInstrumentClip[5] has no clip"), 1);
    // With no voice source the complaint is about the source, not about the clip that is missing
    // as well.
    EXPECT_EQ(Count(err, "ma_player is not set"), 1);
    // No frame has run since f_Click(0), so that click must still be playing after all the failed
    // requests.
    EXPECT_EQ(Playing(saund->ma_ui), "Saund/UI/ButtonClick") << "an empty slot does not cut the click";
    EXPECT_FALSE(saund->ma_workInstrument->isPlaying());
    EXPECT_FALSE(saund->ma_bg->isPlaying());
}

// A 200x100 screen: the camera of half-height 1 shows 50 pixels a world unit, the centre at (100, 50).
class SparkleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        RuntimeSettings settings;
        settings.width = 200;
        settings.height = 100;
        Runtime::Start(settings);
        C_Particle::mc_this = nullptr;
    }
    void TearDown() override { Runtime::ResetForTest(); }
    static void Frame(bool pressed, Vector2 pixel) {
        Input::FeedPointer(pressed, pixel);
        Runtime::Step(1.0 / 60.0);
    }
};

TEST_F(SparkleTest, FollowsTheHeldFingerAndWaitsBelowTheScreenOtherwise) {
    GameObject* camera = GameObject::Create("Camera");
    // Off centre on purpose, so a conversion that ignores the camera's position gives a wrong x.
    camera->transform()->SetLocalPosition({0.5f, 0, -10});
    camera->AddComponent<Camera>();
    GameObject* o = GameObject::Create("Sparkle");
    // Starts away from the resting place, which shows that f_Init moves it to (0, -3) and keeps
    // its depth of 0.5. The camera sees y from -1 to 1, so -3 is out of view.
    o->transform()->SetLocalPosition({2, 2, 0.5f});
    auto* sparkle = o->AddComponent<C_Particle>();
    sparkle->f_Init();
    EXPECT_EQ(C_Particle::mc_this, sparkle);
    auto at = [o] { return o->transform()->position(); };
    EXPECT_EQ(at(), (Vector3{0, -3, 0.5f}));

    // World x is (pixel x - 100) / 50 + 0.5 and world y is (pixel y - 50) / 50, so (150, 75)
    // becomes (1.5, 0.5) and (50, 25) becomes (-0.5, -0.5). The steps run in order on one sparkle,
    // each continuing from the one before.
    struct Step {
        bool pressed;
        Vector2 pixel;
        Vector3 world;
    } steps[] = {
        {false, {150, 75}, {0, -3, 0.5f}},       // hovering does not move it
        {true, {150, 75}, {1.5f, 0.5f, 0.5f}},   // the press frame
        {true, {50, 25}, {-0.5f, -0.5f, 0.5f}},  // held and dragged
        {false, {50, 25}, {0, -3, 0.5f}},        // released
    };
    for (const Step& s : steps) {
        // One frame for each step, so the sparkle must react to a press or a release in that same
        // frame.
        Frame(s.pressed, s.pixel);
        EXPECT_NEAR(at().x, s.world.x, 1e-4);
        EXPECT_NEAR(at().y, s.world.y, 1e-4);
        EXPECT_FLOAT_EQ(at().z, s.world.z);
    }
}

}  // namespace
