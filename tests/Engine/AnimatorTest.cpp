// Animators: trigger transitions, clips driving child transforms and sprites, the return to the default
// state, and controller files that are wrong.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Core/Time.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Scene/World.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Frames of 1/8 s add up exactly, so clip ends fall on frame boundaries without rounding.
constexpr double kFrame = 0.125;

// Plain substring search, so an expected text can leave out the log prefix and whatever follows
// it.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A chair that leans its head, rises and stretches; its eyes blink.
//   Idle (loop, 1 s): eyes open, closed from 0.75 s.
//   Work1 (0.5 s, then Work2): the head turns 0 -> 20 degrees, the body rises 0 -> 0.5.
//   Work2 (0.5 s, then the default): the chair stretches along x from 1 to 2.
//   Wave (loop, 0.5 s): the body sways along x.
const char* kChair = R"({
  "defaultState": "Idle",
  "states": {
    "Idle": {"loop": true, "clip": {"length": 1,
      "curves": [{"path": "Body", "property": "localPosition.y", "keys": [[0, 0], [1, 0]]}],
      "sprites": [{"path": "Eyes", "keys": [[0, "Faces/Open"], [0.75, "Faces/Closed"]]}]}},
    "Work1": {"next": "Work2", "clip": {"length": 0.5, "curves": [
      {"path": "Body/Head", "property": "localAngle", "keys": [[0, 0, 40, 40], [0.5, 20, 40, 40]]},
      {"path": "Body", "property": "localPosition.y", "keys": [[0, 0, 1, 1], [0.5, 0.5, 1, 1]]}]}},
    "Work2": {"clip": {"length": 0.5, "curves": [
      {"path": "", "property": "localScale.x", "keys": [[0, 1, 2, 2], [0.5, 2, 2, 2]]}]}},
    "Wave": {"loop": true, "clip": {"length": 0.5, "curves": [
      {"path": "Body", "property": "localPosition.x", "keys": [[0, 0, 1, 1], [0.5, 0.5, 1, 1]]}]}}
  },
  "transitions": [
    {"from": "Idle", "trigger": "Work", "to": "Work1"},
    {"from": "Any", "trigger": "Wave", "to": "Wave"},
    {"from": "Wave", "trigger": "Rest", "to": "Idle"}
  ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        static int counter = 0;
        base_ = fs::temp_directory_path() /
                ("salon-animator-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(base_);
        fs::create_directories(base_ / "Resources");
        previousRoot_ = Resources::root();
        Resources::SetRoot(base_ / "Resources");
        WritePng("Faces/Open.png");
        WritePng("Faces/Closed.png");
        Write("Anim/Chair.controller", kChair);
    }
    void TearDown() override {
        Runtime::ResetForTest();
        Graphics::ForgetTextures();
        Resources::SetRoot(previousRoot_);
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::path p = base_ / "Resources" / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void WritePng(const std::string& relative) {
        fs::path p = base_ / "Resources" / relative;
        fs::create_directories(p.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        SDL_FillRect(s, nullptr, 0xFFFFFFFF);
        ASSERT_EQ(IMG_SavePNG(s, p.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    // Chair { Body { Head }, Eyes (SpriteRenderer) } with an Animator on the chair, placed in the scene.
    Animator* Chair(const std::string& controllerPath = "Anim/Chair") {
        auto chair = std::make_unique<GameObject>("Chair");
        auto body = std::make_unique<GameObject>("Body");
        auto head = std::make_unique<GameObject>("Head");
        auto eyes = std::make_unique<GameObject>("Eyes");
        eyes->AddComponent<SpriteRenderer>();
        World::Get().AddChild(body.get(), std::move(head));
        World::Get().AddChild(chair.get(), std::move(body));
        World::Get().AddChild(chair.get(), std::move(eyes));
        auto* animator = chair->AddComponent<Animator>();
        animator->controller = Resources::Load<AnimatorController>(controllerPath);
        World::Get().AddRoot(World::Get().activeScene(), std::move(chair));
        return animator;
    }
    // A new world and clock for the next case of a table; the files stay.
    static void Fresh() {
        World::Reset();
        FrameLoop::Get().ResetClock();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Runtime::Step(kFrame);
    }
    static Transform* Part(Animator* a, const char* path) { return a->transform()->Find(path); }
    static Sprite* Eyes(Animator* a) {
        return Part(a, "Eyes")->gameObject()->GetComponent<SpriteRenderer>()->sprite;
    }

    // Directory of the running test, made in SetUp and deleted with all its content in TearDown.
    fs::path base_;
    fs::path previousRoot_;
};

}  // namespace

TEST_F(AnimatorTest, TriggerMovesToItsStateAndTheClipDrivesTheChildren) {
    Animator* a = Chair();
    ASSERT_NE(a->controller, nullptr);
    Frames(1);
    EXPECT_EQ(a->GetCurrentState(), "Idle");
    // Setting a trigger only marks it; the transition is taken in the next frame, which is why the
    // first row below runs one frame before it expects Work1.
    a->SetTrigger("Work");
    // Rows build on each other: frames is added to what ran before. By the third row Work1 has run
    // for 0.375 of its 0.5 s, so the head is at 0.375 / 0.5 * 20 = 15 degrees and the body at
    // 0.375. Neither Work2 nor Idle has a curve for the head, so it keeps its 20 degrees to the
    // end.
    struct Step {
        int frames;
        const char* state;
        float headAngle, bodyY, scaleX;
    } steps[] = {
        {1, "Work1", 0, 0, 1},  // the state is shown from its start on the frame it is entered
        {2, "Work1", 10, 0.25f, 1},
        {1, "Work1", 15, 0.375f, 1},
        {1, "Work2", 20, 0.5f, 1},  // Work1 ended on its last pose; Work2 starts with the time left over (0)
        {2, "Work2", 20, 0.5f, 1.5f},
        {2, "Idle", 20, 0, 2},  // back to the default: Idle sets the body again, the stretch stays at its end
    };
    // No reset between rows; the same animator plays straight through Work1, Work2 and back to
    // Idle.
    for (const Step& s : steps) {
        Frames(s.frames);
        SCOPED_TRACE(testing::Message() << "time " << Time::time);
        EXPECT_EQ(a->GetCurrentState(), s.state);
        EXPECT_NEAR(Part(a, "Body/Head")->localAngle(), s.headAngle, 1e-4);
        EXPECT_NEAR(Part(a, "Body")->localPosition().y, s.bodyY, 1e-5);
        EXPECT_NEAR(a->transform()->localScale().x, s.scaleX, 1e-5);
    }
}

TEST_F(AnimatorTest, StatesReportTheirTimeAndSpeedScalesIt) {
    // Idle's clip lasts 1 s, so normalized is frames * 0.125 * speed: 12 frames at speed 1 give
    // 1.5. A loop's normalized time keeps counting past 1 and does not wrap, and at speed 0 it
    // stays at 0.
    struct Case {
        float speed;
        int frames;
        float normalized;
    } cases[] = {{1, 4, 0.5f}, {1, 12, 1.5f}, {2, 4, 1.0f}, {0, 8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", frames " << c.frames);
        // Without it the chairs of earlier cases would stay in the world and the clock would carry
        // on from the last case.
        Fresh();
        Animator* a = Chair();
        a->speed = c.speed;
        Frames(1 + c.frames);  // the first frame shows Idle at its start
        EXPECT_EQ(a->GetCurrentState(), "Idle") << "a looping state stays";
        EXPECT_FLOAT_EQ(a->normalizedTime(), c.normalized);
    }
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryState) {
    for (const char* from : {"Idle", "Work1", "Work2", "Wave"}) {
        SCOPED_TRACE(from);
        Fresh();
        Animator* a = Chair();
        // Play enters a state directly, with no transition needed, so the loop can start from each
        // state in turn.
        a->Play(from);
        // The second frame puts the state 0.125 s in, well before the 0.5 s at which Work1 and
        // Work2 would move on by themselves.
        Frames(2);
        ASSERT_EQ(a->GetCurrentState(), from);
        a->SetTrigger("Wave");
        Frames(1);
        EXPECT_EQ(a->GetCurrentState(), "Wave");
        // This tells most when the start is Wave itself: it was 0.125 s into its 0.5 s clip, at
        // 0.25, so 0 shows that a transition to the current state restarts it.
        EXPECT_FLOAT_EQ(a->normalizedTime(), 0) << "entered afresh";
        Frames(2);
        // Two more frames are 0.25 s, and Wave moves the body by 1 unit per second along x.
        EXPECT_NEAR(Part(a, "Body")->localPosition().x, 0.25f, 1e-5);
    }
}

TEST_F(AnimatorTest, ATriggerWaitsForAStateThatTakesIt) {
    Animator* a = Chair();
    a->Play("Wave");
    Frames(1);
    a->SetTrigger("Work");  // Wave has no transition on Work
    // Three frames pass to show that the unanswered trigger neither fires nor pushes Wave out of
    // its loop.
    Frames(3);
    EXPECT_EQ(a->GetCurrentState(), "Wave");
    a->SetTrigger("Rest");
    // Both Work and Rest are set here, but a frame takes one transition: Rest leads to Idle now,
    // and Work waits for the next frame.
    Frames(1);
    EXPECT_EQ(a->GetCurrentState(), "Idle");
    Frames(1);
    EXPECT_EQ(a->GetCurrentState(), "Work1") << "the waiting trigger fires once Idle takes it";
    // Eight frames are 1 s: four for Work1 and four for Work2, which ends in the default state.
    Frames(8);
    EXPECT_EQ(a->GetCurrentState(), "Idle");
    // If Work were still set, Idle would have left for Work1 within these frames.
    Frames(2);
    EXPECT_EQ(a->GetCurrentState(), "Idle") << "it was used up";

    a->Play("Wave");
    a->SetTrigger("Work");
    a->ResetTrigger("Work");
    a->SetTrigger("Rest");
    // Time enough for a leftover Work to show, as it would need one frame to leave Wave by Rest
    // and one more to leave Idle.
    Frames(3);
    EXPECT_EQ(a->GetCurrentState(), "Idle") << "a reset trigger never fires";
}

TEST_F(AnimatorTest, UnknownTriggersAndStatesAreIgnoredWithAWarning) {
    Animator* a = Chair();
    // Three frames leave Idle at 0.25 s. The one frame after the bad calls should bring it to
    // 0.375, whereas a restart of Idle would show 0.
    Frames(3);
    testing::internal::CaptureStderr();
    a->SetTrigger("Dance");
    a->Play("Dance");
    Frames(1);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(a->GetCurrentState(), "Idle");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.375f) << "the current state carries on";
    EXPECT_TRUE(Contains(log, "Anim/Chair has no trigger 'Dance'")) << log;
    EXPECT_TRUE(Contains(log, "Anim/Chair has no state 'Dance'")) << log;

    Animator* bare = Chair("Anim/None");  // missing file: no controller
    EXPECT_EQ(bare->controller, nullptr);
    // Capturing starts after Chair(), so the log holds what the calls on the bare animator write
    // and not the message about the missing file.
    testing::internal::CaptureStderr();
    bare->SetTrigger("Work");
    bare->Play("Idle");
    Frames(2);
    log = testing::internal::GetCapturedStderr();
    // Without a controller the state name is empty, not that of a default state, and running
    // frames does no harm.
    EXPECT_EQ(bare->GetCurrentState(), "");
    EXPECT_TRUE(Contains(log, "no controller; trigger 'Work' ignored")) << log;
}

TEST_F(AnimatorTest, SpriteKeysSwapTheSpriteOfTheirChild) {
    // Loading a path again gives the same object, so these pointers can be compared with the ones
    // the controller's sprite keys put on the renderer.
    Sprite* open = Resources::Load<Sprite>("Faces/Open");
    Sprite* closed = Resources::Load<Sprite>("Faces/Closed");
    // Both must exist first, or a null sprite on the renderer would count as a match for a missing
    // file.
    ASSERT_NE(open, nullptr);
    ASSERT_NE(closed, nullptr);
    Animator* a = Chair();
    // A sprite key holds until the next one takes over. The last row goes from 0.875 s to 1.125 s,
    // which wraps to 0.125 s in the 1 s loop and opens the eyes again, though the trace message
    // shows 1.125.
    struct Step {
        int frames;
        Sprite* expected;
    } steps[] = {
        {1, open}, {5, open}, {1, closed}, {1, closed}, {2, open}};  // t = 0, 0.625, 0.75, 0.875, 0.125
    for (const Step& s : steps) {
        Frames(s.frames);
        SCOPED_TRACE(testing::Message() << "state time " << a->normalizedTime());
        EXPECT_EQ(Eyes(a), s.expected);
    }
}

TEST_F(AnimatorTest, SwitchingOnAgainStartsInTheDefaultState) {
    Animator* a = Chair();
    a->SetTrigger("Work");
    Frames(2);
    ASSERT_EQ(a->GetCurrentState(), "Work1");
    // No frame runs before the chair is switched off, so this trigger is still waiting. Wave can
    // be entered from any state, so if it survived, the next frame would show Wave.
    a->SetTrigger("Wave");
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    // Checked before any frame runs: switching off and on has already reset the state by itself.
    EXPECT_EQ(a->GetCurrentState(), "Idle");
    Frames(1);
    EXPECT_EQ(a->GetCurrentState(), "Idle") << "triggers set before were dropped";
}

TEST_F(AnimatorTest, MissingChildrenAreReportedOnceAndSkipped) {
    // Not looping: Idle ends and enters itself again every 0.25 s.
    Write("Anim/Lost.controller", R"({"defaultState": "Idle", "states": {"Idle": {"clip": {
        "length": 0.25, "curves": [
          {"path": "Body/Nope", "property": "localAngle", "keys": [[0, 30]]},
          {"path": "Body", "property": "localAngle", "keys": [[0, 45]]}],
        "sprites": [{"path": "Body", "keys": [[0, "Faces/Open"]]}]}}}})");
    // Starts before the chair exists, so that a message written while loading or placing it is
    // counted too.
    testing::internal::CaptureStderr();
    Animator* a = Chair("Anim/Lost");
    Frames(6);  // entered three times
    std::string log = testing::internal::GetCapturedStderr();
    // A curve with a single key is constant, so the angle is 45 at whatever time the clip has
    // reached.
    EXPECT_FLOAT_EQ(Part(a, "Body")->localAngle(), 45) << "the rest of the clip still plays";
    // Counts how often a text occurs in the log. The checks need the exact number, as finding it
    // at least once would also pass if every entry into Idle repeated it.
    auto count = [&](const std::string& part) {
        size_t n = 0;
        for (size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("no child 'Body/Nope'"), 1u) << log;
    EXPECT_EQ(count("'Body' has no SpriteRenderer"), 1u) << log;
}

TEST_F(AnimatorTest, MalformedControllersNameTheFileAndThePlace) {
    // Each error text starts with a JSON Pointer to the wrong value. List positions count from 0,
    // so keys/1/1 is the value of the second key, and a slash within a name is written ~1, which
    // turns the state A/B into A~1B. Text that is not JSON at all has no such place, so the last
    // row expects just the file.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"defaultState": "Nope", "states": {"Idle": {}}})", "/defaultState: no state named 'Nope'"},
        {R"({"defaultState": "Idle"})", "/: a controller needs \"states\""},
        {R"({"defaultState": "Idle", "states": {}})", "/states: a controller needs at least one state"},
        {R"({"defaultState": "Idle", "states": {"Idle": {"loop": "yes"}}})",
         "/states/Idle/loop: expected true or false"},
        {R"({"defaultState": "Idle", "states": {"Idle": {"next": "Gone"}}})",
         "/states/Idle/next: no state named"},
        {R"({"defaultState": "Idle", "states": {"Idle": {"clip": {"curves": [{"property": "colour", "keys": [[0, 1]]}]}}}})",
         "/states/Idle/clip/curves/0/property: unknown property 'colour'"},
        {R"({"defaultState": "Idle", "states": {"Idle": {"clip": {"curves": [{"property": "localAngle", "keys": [[0, 1], [1, "x"]]}]}}}})",
         "/states/Idle/clip/curves/0/keys/1/1: expected a number"},
        {R"({"defaultState": "Idle", "states": {"Idle": {"clip": {"curves": [{"property": "localAngle", "keys": []}]}}}})",
         "/states/Idle/clip/curves/0/keys: a curve needs at least one key"},
        {R"({"defaultState": "Idle", "states": {"Idle": {"clip": {"length": -1}}}})",
         "/states/Idle/clip/length: a clip's length cannot be negative"},
        {R"({"defaultState": "Idle", "states": {"Idle": {"clip": {"sprites": [{"path": "Eyes", "keys": [[0]]}]}}}})",
         "/states/Idle/clip/sprites/0/keys/0: expected [time, \"Sprite/Path\"]"},
        {R"({"defaultState": "A/B", "states": {"A/B": {"clip": []}}})",
         "/states/A~1B/clip: expected an object"},
        {R"({"defaultState": "Idle", "states": {"Idle": {}, "Any": {}}})", "/states/Any: \"Any\" is kept"},
        {R"({"defaultState": "Idle", "states": {"Idle": {}}, "transitions": [{"from": "Any", "trigger": "Go", "to": "Run"}]})",
         "/transitions/0/to: no state named 'Run'"},
        {R"({"defaultState": "Idle", "states": {"Idle": {}}, "transitions": [{"from": "Idle", "to": "Idle"}]})",
         "/transitions/0: a transition needs \"trigger\""},
        {R"({"defaultState": "Idle", "states": {"Idle": {}}, "transitions": {}})",
         "/transitions: expected a list"},
        {R"({"defaultState": "Idle", "states": )", "Anim/Bad.controller: not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // All cases share one file name, each overwriting the text of the one before.
        Write("Anim/Bad.controller", c.text);
        Resources::Clear();  // read the file again
        testing::internal::CaptureStderr();
        EXPECT_EQ(Resources::Load<AnimatorController>("Anim/Bad"), nullptr);
        std::string log = testing::internal::GetCapturedStderr();
        // Checked apart from the place, so each row also proves that the message is an error and
        // starts with the file's name.
        EXPECT_TRUE(Contains(log, "[error] Anim/Bad.controller: ")) << log;
        EXPECT_TRUE(Contains(log, c.error)) << log;
    }
}

TEST_F(AnimatorTest, AnAnimatorWithABadControllerDoesNothing) {
    Runtime::RegisterEngineComponents();
    Write("Anim/Bad.controller", R"({"defaultState": "Idle", "states": {"Idle": {"clip": {"curves": [
        {"path": "Body", "property": "localPosition.x", "keys": [[0, 5]]}, {"path": "Body", "keys": [[0, 1]]}]}}}})");
    testing::internal::CaptureStderr();
    LoadResult r = SceneSerializer::LoadScene(R"({"objects": [{"name": "Chair",
        "components": [{"type": "Animator", "controller": "Anim/Bad"}],
        "children": [{"name": "Body", "position": [1, 2]}]}]})",
                                              "chair.scene");
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(Contains(log, "Anim/Bad.controller: /states/Idle/clip/curves/1: a curve needs \"property\""))
        << log;
    GameObject* chair = r.roots[0].get();
    World::Get().AddRoot(World::Get().activeScene(), std::move(r.roots[0]));
    Frames(4);
    EXPECT_EQ(chair->GetComponent<Animator>()->GetCurrentState(), "");
    EXPECT_EQ(chair->transform()->Find("Body")->localPosition(), (Vector3{1, 2, 0}));
}

TEST_F(AnimatorTest, SceneFilesNameTheControllerByPath) {
    Runtime::RegisterEngineComponents();
    LoadResult r = SceneSerializer::LoadScene(R"({"objects": [{"name": "Chair",
        "components": [{"type": "Animator", "controller": "Anim/Chair", "speed": 0.5}],
        "children": [{"name": "Body", "children": [{"name": "Head"}]}]}]})",
                                              "chair.scene");
    ASSERT_TRUE(r.ok()) << r.error;
    GameObject* chair = r.roots[0].get();
    auto* a = chair->GetComponent<Animator>();
    EXPECT_EQ(a->controller, Resources::Load<AnimatorController>("Anim/Chair"));
    EXPECT_FLOAT_EQ(a->speed, 0.5f);
    World::Get().AddRoot(World::Get().activeScene(), std::move(r.roots[0]));
    a->SetTrigger("Work");
    Frames(5);  // 4 frames at half speed: 0.25 s into Work1
    EXPECT_EQ(a->GetCurrentState(), "Work1");
    EXPECT_NEAR(chair->transform()->Find("Body/Head")->localAngle(), 10, 1e-4);

    Json dump = SceneSerializer::Dump();
    EXPECT_TRUE(Contains(dump.dump(), R"("controller":"Anim/Chair")")) << dump.dump();
}
