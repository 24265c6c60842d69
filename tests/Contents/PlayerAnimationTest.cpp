// The seated character: idles, work while an instrument is held, happy reactions, their durations and
// voice lines, and the shared animator controller on characters built from their real layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Contents/Mananger/C_Saund.h"
#include "Contents/Player/C_Player.h"
#include "Contents/Player/Characters.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {

// Every wait is counted in steps of this length, so 300 frames are 5 s of game time however fast
// the test runs.
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kController = "Characters/Player";

void Frames(int n) {
    for (int i = 0; i < n; ++i)
        Runtime::Step(kFrame);
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The character object as the game scene builds it: the pieces of Layout.json under the object that
// carries the animator, every piece switched on (the animator shows and hides the face pieces).
std::unique_ptr<GameObject> BuildCharacter(int id) {
    // The id indexes the names directly, so it must lie within Characters::kNames.
    const std::string name = Characters::kNames[id];
    auto root = std::make_unique<GameObject>(name);
    auto text = Resources::ReadText(Characters::Folder(id) + "Layout", {".json"});
    if (!text) {
        // A fatal assertion cannot be used in a function that returns a value, so this only marks
        // the test as failed. The caller still gets a root, but one without pieces, Animator or
        // C_Player.
        ADD_FAILURE() << "no layout for " << name;
        return root;
    }
    // Looks up parents by piece name. The pointers do not own anything, since each object belongs
    // to its parent in the tree. Names must be unique in a layout, as a repeated one would replace
    // the earlier entry and take its later children.
    std::map<std::string, GameObject*> made;
    const nlohmann::json layout = nlohmann::json::parse(*text);
    for (const nlohmann::json& piece : layout["pieces"]) {
        auto o = std::make_unique<GameObject>(piece["name"].get<std::string>());
        o->transform()->SetLocalPosition(
            {piece["position"][0].get<float>(), piece["position"][1].get<float>(), 0});
        o->AddComponent<SpriteRenderer>()->sprite =
            Resources::Load<Sprite>(piece["sprite"].get<std::string>());
        // A parent has to come before its children in the layout, because at() throws for a name
        // not yet made. A null parent hangs the piece on the root.
        GameObject* parent =
            piece["parent"].is_null() ? root.get() : made.at(piece["parent"].get<std::string>());
        // Must come before the move below, which leaves o empty.
        made[o->name()] = o.get();
        World::Get().AddChild(parent, std::move(o));
    }
    // The animator sits on the root because the pieces are addressed by paths from there, such as
    // Body/Head/Eyes.
    root->AddComponent<Animator>()->controller = Resources::Load<AnimatorController>(kController);
    root->AddComponent<C_Player>();
    return root;
}

// Characters sit under a common parent, as in the salon; the voice plays on the sound object.
class PlayerAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        RuntimeSettings settings;
        settings.resources = SALON_RESOURCES_DIR;
        settings.audio = AudioMode::Bookkeeping;
        Runtime::Start(settings);
        ASSERT_EQ(Audio::mode(), AudioMode::Bookkeeping);
        Random::InitState(7);
        C_Player::mc_this = nullptr;
        C_Saund::m_isSound = true;
        GameObject* sound = GameObject::Create("Saund");
        C_Saund::mc_this = sound->AddComponent<C_Saund>();
        voice = sound->AddComponent<AudioSource>();
        C_Saund::mc_this->ma_player = voice;
        C_Saund::mc_this->f_AddSaund();
        players = GameObject::Create("Players");
    }
    void TearDown() override { Runtime::ResetForTest(); }
    C_Player* Seat(int id) {
        GameObject* o = World::Get().AddChild(players, BuildCharacter(id));
        return o->GetComponent<C_Player>();
    }
    std::string Voice() const { return voice->isPlaying() ? voice->clip()->path() : ""; }
    static bool VoiceIn(const std::string& path, int from, int to) {
        for (int k = from; k <= to; ++k)
            if (path == "Saund/Player/Emotion_" + std::to_string(k)) return true;
        return false;
    }

    AudioSource* voice = nullptr;
    GameObject* players = nullptr;
};

TEST_F(PlayerAnimationTest, HoldingAnInstrumentSpeaksOnceAndKeepsWorkingThenHappyReturnsToIdle) {
    C_Player* p = Seat(0);
    p->f_Init();
    ASSERT_EQ(C_Player::mc_this, p);
    // The ids used in these tests are 0 to 2 for idles, 3 and 4 for work, 5 to 7 for happy
    // reactions, 8 for dressing and 9 for the finish.
    EXPECT_LT(p->m_idAnimation, 3);
    Frames(1);

    // Five seconds of holding: longer than several work animations in a row.
    int voiceStarts = 0;
    for (int frame = 0; frame < 300; ++frame) {
        // Taken right before the call, with no frame in between, so a playback time that drops can
        // only come from a restart. A start is counted either from silence or from such a drop.
        const bool wasSpeaking = voice->isPlaying();
        const float before = voice->time();
        p->f_WorkInstrument();
        if (voice->isPlaying() && (!wasSpeaking || voice->time() < before)) ++voiceStarts;
        ASSERT_TRUE(p->m_idAnimation == 3 || p->m_idAnimation == 4) << "frame " << frame;
        ASSERT_TRUE(p->m_workInstrument);
        Frames(1);
        const std::string& state = p->ma_anim->GetCurrentState();
        ASSERT_TRUE(state == "Work_0" || state == "Work_1") << state << ", frame " << frame;
    }
    EXPECT_EQ(voiceStarts, 1);
    // Asks the clip and not Voice(), because the line may have ended during the five seconds and
    // Voice() would then be empty.
    EXPECT_TRUE(VoiceIn(voice->clip()->path(), 0, 4)) << voice->clip()->path();

    const double start = Time::timeAsDouble;
    p->f_Happy();
    const int id = p->m_idAnimation;
    ASSERT_GE(id, 5);
    ASSERT_LE(id, 7);
    EXPECT_FALSE(p->m_workInstrument);
    EXPECT_TRUE(VoiceIn(Voice(), 5, 10)) << Voice();
    // The limit of 10 s keeps a reaction that never ends from hanging the test; the check after
    // the loop then fails.
    while (p->m_idAnimation == id && Time::timeAsDouble - start < 10)
        Frames(1);
    EXPECT_LT(p->m_idAnimation, 3) << "back to an idle";
    // Frame time, not the clock on the wall: the reaction lasts its duration, to the frame.
    EXPECT_GE(Time::timeAsDouble - start, p->m_workAnimation[id] - 1e-4);
    // The change is only noticed after a whole step, so one extra frame is allowed. A reaction of
    // 1 s must end between 0.9999 s and about 1.0168 s.
    EXPECT_LE(Time::timeAsDouble - start, p->m_workAnimation[id] + kFrame + 1e-4);
}

TEST_F(PlayerAnimationTest, AHiddenCharacterNeitherSpeaksNorMoves) {
    C_Player* p = Seat(3);
    p->f_Init();
    Frames(2);
    const int before = p->m_idAnimation;
    // The character's own active flag is not touched, so the calls below have to respect the state
    // of its parents.
    players->SetActive(false);  // the parent, as during the photo
    p->f_WorkInstrument();
    p->f_Happy();
    p->f_Dressing();
    p->f_Finish();
    // The upper bound is exclusive, so this asks for one of the happy ids 5 to 7.
    p->f_RandomAnimation(5, 8);
    EXPECT_EQ(p->m_idAnimation, before);
    EXPECT_FALSE(p->m_workInstrument);
    EXPECT_EQ(Voice(), "");
    // The count covers the whole world, so nothing may remain of the idle that began before the
    // parent was hidden either.
    EXPECT_EQ(World::Get().routineCount(), 0u) << "no timing routine on a hidden character";
}

TEST_F(PlayerAnimationTest, DurationsZeroChainsOnTheNextFrameAndMissingOnesFallBack) {
    C_Player* p = Seat(5);
    p->f_Init();
    // Indexed by animation id. Only the happy ids 5 to 7 last 0 s; the idles keep 3 s, so the idle
    // that follows is still there when it is checked.
    p->m_workAnimation = {3, 3, 3, 1, 1, 0, 0, 0, 1, 1};
    p->f_Happy();
    // Even at 0 s the reaction is still current when f_Happy returns; the idle takes over during
    // the next step.
    ASSERT_GE(p->m_idAnimation, 5);
    Frames(1);
    EXPECT_LT(p->m_idAnimation, 3) << "a reaction of 0 s hands over to an idle on the next frame";

    // Two entries cover ids 0 and 1 only, so ids 8 and 9 below must take their time from
    // kDurations.
    p->m_workAnimation = {3, 3};  // shorter than the ids
    testing::internal::CaptureStderr();
    p->f_Dressing();
    EXPECT_EQ(p->m_idAnimation, 8);
    EXPECT_FLOAT_EQ(p->m_workTime, C_Player::kDurations[8]);
    p->f_Finish();
    EXPECT_FLOAT_EQ(p->m_workTime, C_Player::kDurations[9]);
    const std::string err = testing::internal::GetCapturedStderr();
    // Two animations fell back, yet the warning is expected a single time.
    EXPECT_EQ(Count(err, "m_workAnimation has 2 durations"), 1) << err;
}

// Part of the key for the sampled ranges. Failure traces print it as a number, from 0 for
// PositionY to 3 for Angle.
enum class Prop { PositionY, ScaleX, ScaleY, Angle };
float Read(const Transform* t, Prop p) {
    switch (p) {
        case Prop::PositionY:
            return t->localPosition().y;
        case Prop::ScaleX:
            return t->localScale().x;
        case Prop::ScaleY:
            return t->localScale().y;
        case Prop::Angle:
            return t->localAngle();
    }
    return 0;
}

TEST_F(PlayerAnimationTest, TheSharedControllerGivesEveryAnimationItsOwnLook) {
    // One controller serves every animal: the pieces it names exist in each layout.
    auto* controller = Resources::Load<AnimatorController>(kController);
    ASSERT_NE(controller, nullptr);
    for (int id = 0; id < static_cast<int>(Characters::kNames.size()); ++id) {
        // This character is never seated in the world, so it is destroyed at the end of each pass.
        std::unique_ptr<GameObject> character = BuildCharacter(id);
        for (const AnimatorState& state : controller->states())
            EXPECT_EQ(state.clip.MissingTargets(*character->transform()), std::vector<std::string>{})
                << Characters::kNames[id] << ", " << state.name;
    }

    // What a child must see in each animation, over the animation's duration.
    enum Kind { Reaches, Dips, StaysAbove, StaysBelow };
    // One expectation on one property of a piece. It is judged on the lowest and highest value
    // seen over the whole animation, not on a single frame.
    struct Look {
        const char* piece;
        Prop prop;
        Kind kind;
        float value;
    };
    using Looks = std::vector<Look>;
    auto join = [](std::initializer_list<Looks> parts) {
        Looks all;
        for (const Looks& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    // Both must happen at some point of the animation, though not necessarily in the same frame.
    const Looks blink = {{"Body/Head/Eyes", Prop::ScaleY, Dips, 0.05f},
                         {"Body/Head/EyesClosed", Prop::ScaleY, Reaches, 0.95f}};
    // The two angle rows together demand that the head swings to both sides, past 3 and past -3.
    const Looks working = {{"Body/Head/MouthOpen", Prop::ScaleY, StaysAbove, 0.95f},
                           {"Body/Head/Mouth", Prop::ScaleY, StaysBelow, 0.05f},
                           {"Body/Head", Prop::Angle, Reaches, 3},
                           {"Body/Head", Prop::Angle, Dips, -3}};
    const Looks happy = {{"Body/Head/MouthHappy", Prop::ScaleY, StaysAbove, 0.95f},
                         {"Body/Head/Mouth", Prop::ScaleY, StaysBelow, 0.05f},
                         {"Body/Head/MouthOpen", Prop::ScaleY, StaysBelow, 0.05f}};
    // The row number is the animation id. The array has a fixed size, so an animation without a
    // row would get an empty list and have no look checked.
    const Looks rows[C_Player::kAnimationCount] = {
        join({blink, {{"Body", Prop::ScaleY, Reaches, 1.015f}}}),  // breathes
        join({blink, {{"Body/Head", Prop::Angle, Reaches, 6}}}),   // tilts its head
        join({blink,
              {{"Body/Head/EarLeft", Prop::Angle, Reaches, 10},
               {"Body/Head/EarRight", Prop::Angle, Dips, -10}}}),
        working,
        join({working, {{"Body/Head/EyesClosed", Prop::ScaleY, Reaches, 0.95f}}}),  // squints
        join({happy, {{"Body", Prop::PositionY, Reaches, 0.05f}, {"Body", Prop::ScaleY, Dips, 0.96f}}}),
        join({happy,
              {{"Body", Prop::PositionY, Reaches, 0.04f},
               {"Body/Head/EyesClosed", Prop::ScaleY, Reaches, 0.95f}}}),
        join({happy, {{"Body", Prop::PositionY, Reaches, 0.06f}, {"Body/Head", Prop::Angle, Dips, -6}}}),
        {{"Body", Prop::ScaleY, Reaches, 1.05f},  // stretches up to look at what comes
         {"Body/Head/Eyes", Prop::ScaleY, Reaches, 1.15f},
         {"Body/Head/MouthOpen", Prop::ScaleY, Reaches, 0.95f}},
        join({happy, {{"Body", Prop::PositionY, Reaches, 0.14f}}}),  // a big bounce
    };

    C_Player* p = Seat(0);
    p->f_Init();
    Frames(1);
    for (int id = 0; id < C_Player::kAnimationCount; ++id) {
        const char* trigger = C_Player::kTriggers[id];
        SCOPED_TRACE(trigger);
        // A range of a single id leaves nothing to chance: (4, 5) can only give 4.
        p->f_RandomAnimation(id, id + 1);
        ASSERT_EQ(p->m_idAnimation, id);
        // Keyed by piece and property, so two looks at the same value, such as the head angle
        // reaching 3 and dipping to -3, share one range.
        std::map<std::pair<std::string, Prop>, std::pair<float, float>> seen;  // lowest, highest
        // Rounded down so that sampling stops before the next animation takes over: 1.51 s is 90.6
        // frames and gives 90.
        const int frames = static_cast<int>(p->m_workTime / kFrame);
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1);
            ASSERT_EQ(p->ma_anim->GetCurrentState(), trigger) << "frame " << frame;
            for (const Look& look : rows[id]) {
                float v = Read(p->transform()->Find(look.piece), look.prop);
                // The first sample sets both ends of the range; later ones leave the entry in
                // place and the next line widens it. Starting from zero instead would put a value
                // into the range that the piece may never have had.
                auto [it, fresh] = seen.try_emplace({look.piece, look.prop}, v, v);
                it->second = {std::min(it->second.first, v), std::max(it->second.second, v)};
            }
        }
        for (const Look& look : rows[id]) {
            auto [lowest, highest] = seen.at({look.piece, look.prop});
            SCOPED_TRACE(testing::Message() << look.piece << " " << static_cast<int>(look.prop) << " from "
                                            << lowest << " to " << highest);
            // Reaches and Dips need one frame past the value, so they look at the far end of the
            // range. StaysAbove and StaysBelow must hold in every sampled frame, so they look at
            // the near end.
            switch (look.kind) {
                case Reaches:
                    EXPECT_GE(highest, look.value);
                    break;
                case Dips:
                    EXPECT_LE(lowest, look.value);
                    break;
                case StaysAbove:
                    EXPECT_GE(lowest, look.value);
                    break;
                case StaysBelow:
                    EXPECT_LE(highest, look.value);
                    break;
            }
        }
    }
}

}  // namespace
