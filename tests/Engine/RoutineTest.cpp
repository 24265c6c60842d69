// Stepped routines: when they run, wait, nest and stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {
// Records what a routine does and on which frame, so tests can compare order and timing as plain
// strings. Each coroutine is handed to StartRoutine, runs up to its first suspension inside that
// call, and is then resumed by the frame loop. The fixture rebuilds the world, clock and host
// before each test, then steps frames by hand.
class Host : public Behaviour {
    COMPONENT_TYPE(Host)
public:
    std::vector<std::string> log;
    int64_t Frame() const { return Time::frameCount; }
    // Stamps the entry with the current frame, so "second@1" means the line ran during the first
    // stepped frame and "@0" means it ran inside StartRoutine.
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount)); }

    Routine Steps() {
        Note("begin");
        co_await NextFrame{};
        Note("second");
        co_await NextFrame{};
        Note("end");
    }
    Routine Wait(float seconds) {
        Note("wait");
        co_await WaitSeconds{seconds};
        Note("woke");
    }
    Routine Inner() {
        Note("inner-begin");
        co_await NextFrame{};
        Note("inner-end");
    }
    Routine Outer() {
        Note("outer-begin");
        // Inner starts in the same frame without a suspension of its own here, and its end resumes
        // this body in that same frame.
        co_await Inner();
        Note("outer-after-inner");
        co_await NextFrame{};
        Note("outer-end");
    }
    Routine Forever() {
        while (true) {
            Note("tick");
            co_await NextFrame{};
        }
    }
    // "The first frame only waits; then each frame t += 1.5 x dt; ends after the first frame where t >= 1."
    float t = 0;
    // Slide resets t but not this count, so it adds up over runs on the same host.
    int stepsTaken = 0;
    Routine Slide() {
        t = 0;
        co_await NextFrame{};
        while (true) {
            t += 1.5f * Time::deltaTime;
            // Counted before the exit test, so the step that reaches 1 is included.
            ++stepsTaken;
            if (t >= 1) break;
            co_await NextFrame{};
        }
        Note("slid");
    }
    Routine SwitchOwnObjectOff() {
        Note("before");
        gameObject()->SetActive(false);
        Note("after-off");  // runs on until the next suspension
        co_await NextFrame{};
        Note("never");
    }
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    void TearDown() override { Runtime::ResetForTest(); }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i)
            Runtime::Step(dt);
    }
    Host* host = nullptr;
};
}  // namespace

TEST_F(RoutineTest, RunsToFirstSuspensionThenOnceAFrame) {
    host->StartRoutine(host->Steps());
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@0"}));
    Frames(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin@0", "second@1", "end@2"}));
    EXPECT_EQ(World::Get().routineCount(), 0u) << "a finished routine drops its record";
}

TEST_F(RoutineTest, TimedWaitResumesOnFirstFrameReachingTheTime) {
    struct Case {
        float wait;
        double dt;
        int64_t wakeFrame;
    };
    // Started at frame 0 (time 0): the first frame whose time >= wait.
    for (const Case& c :
         {Case{0.5f, 0.1, 5}, Case{0.25f, 0.1, 3}, Case{0.0f, 0.1, 1}, Case{1.0f, 1.0 / 60, 60}}) {
        // Every case needs frame 0, time 0 and an empty log, so the fixture is rebuilt inside the
        // loop. With wait 0.25 and dt 0.1, times run 0.1, 0.2, 0.3, so it wakes on frame 3. A wait
        // of 0 still suspends until frame 1.
        SetUp();
        host->StartRoutine(host->Wait(c.wait));
        Frames(80, c.dt);
        ASSERT_EQ(host->log.size(), 2u);
        EXPECT_EQ(host->log[1], "woke@" + std::to_string(c.wakeFrame)) << "wait " << c.wait << " dt " << c.dt;
    }
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndParentContinuesWhenItEnds) {
    host->StartRoutine(host->Outer());
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer-begin@0", "inner-begin@0"}));
    Frames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer-begin@0", "inner-begin@0", "inner-end@1",
                                                   "outer-after-inner@1", "outer-end@2"}));
}

TEST_F(RoutineTest, SlideTakesTheFramesItsDescriptionSays) {
    host->StartRoutine(host->Slide());
    Frames(60, 0.02);
    // 0.03 per frame: t passes 1 on the 34th step (33 x 0.03 = 0.99), on frame 34; frame 0 only started it.
    EXPECT_EQ(host->stepsTaken, 34);
    ASSERT_FALSE(host->log.empty());
    EXPECT_EQ(host->log.back(), "slid@34");
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
    RoutineHandle a = host->StartRoutine(host->Forever());
    host->StartRoutine(host->Steps());
    EXPECT_TRUE(a);
    Frames(1);
    // Steps has logged "second@1" by now and is waiting for frame 2, so clearing the log leaves
    // just "end@2" to appear.
    host->StopRoutine(a);
    host->log.clear();
    Frames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"end@2"})) << "the other routine goes on";
    host->StartRoutine(host->Forever());
    host->StartRoutine(host->Outer());
    // Outer is suspended inside Inner at this point, so stopping must cover the nested routine as
    // well as its parent.
    host->StopAllRoutines();
    host->log.clear();
    Frames(3);
    EXPECT_TRUE(host->log.empty());
    EXPECT_EQ(World::Get().routineCount(), 0u);
}

TEST_F(RoutineTest, SwitchingTheObjectOffStopsItsRoutinesButDisablingTheComponentDoesNot) {
    host->StartRoutine(host->Forever());
    host->SetEnabled(false);
    host->log.clear();
    Frames(2);
    EXPECT_EQ(host->log.size(), 2u) << "a disabled behaviour's routines keep running";
    host->SetEnabled(true);

    GameObject* parent = GameObject::Create("parent");
    host->transform()->SetParent(parent->transform());
    // The host's own active flag is untouched; losing activity through the parent is enough to end
    // Forever.
    parent->SetActive(false);  // an ancestor switched off
    host->log.clear();
    parent->SetActive(true);
    Frames(2);
    EXPECT_TRUE(host->log.empty()) << "routines do not come back when the object does";
}

TEST_F(RoutineTest, RoutineSwitchingItsOwnObjectOffEndsAtItsNextSuspension) {
    host->StartRoutine(host->SwitchOwnObjectOff());
    EXPECT_EQ(host->log, (std::vector<std::string>{"before@0", "after-off@0"}));
    // Switched back on before any frame runs, so the missing "never" shows the routine was ended,
    // not merely paused while inactive.
    host->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(host->log.size(), 2u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    host->gameObject()->SetActive(false);
    // Calling Steps() only creates the routine; its body waits for StartRoutine. A refused start
    // therefore leaves no "begin" in the log and returns a handle that tests false.
    RoutineHandle h = host->StartRoutine(host->Steps());
    EXPECT_FALSE(h);
    EXPECT_TRUE(host->log.empty());
    host->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_TRUE(host->log.empty());
}

TEST_F(RoutineTest, ThrowingRoutineEndsAndTheLoopGoesOn) {
    host->StartRoutine(host->Throws());
    host->StartRoutine(host->Forever());
    Frames(3);
    // Throws fails on frame 1 and loses its record, leaving Forever's. The four log entries are
    // its ticks on frames 0 to 3.
    EXPECT_EQ(World::Get().routineCount(), 1u);
    EXPECT_EQ(host->log.size(), 4u);
}

TEST_F(RoutineTest, DestroyingTheHostEndsItsRoutines) {
    host->StartRoutine(host->Outer());
    // From here on the test asks the world for its count and no longer reads host.
    Destroy(host->gameObject());
    Frames(3);
    EXPECT_EQ(World::Get().routineCount(), 0u);
}
