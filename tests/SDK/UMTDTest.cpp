// The main-thread dispatcher: what runs when, on which thread, and what a failure does to the pass.
#include "SDK/UMTD.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"

using namespace Engine;
using Mirt::UMTD;

namespace {

class UMTDTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        dispatcher = GameObject::Create("dispatcher")->AddComponent<UMTD>();
    }
    void TearDown() override { Runtime::ResetForTest(); }
    static void Frame() { Runtime::Step(1.0 / 60); }
    // What ran, with the frame it ran in.
    void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount)); }
    UMTD::Action Noting(std::string what) {
        return [this, what] { Note(what); };
    }

    UMTD* dispatcher = nullptr;
    std::vector<std::string> log;
};

TEST_F(UMTDTest, InstanceIsTheFirstDispatcherUntilItIsDestroyed) {
    EXPECT_EQ(UMTD::Instance(), dispatcher);
    GameObject* second = GameObject::Create("second");
    second->AddComponent<UMTD>();
    EXPECT_EQ(UMTD::Instance(), dispatcher) << "a later dispatcher does not take over";
    World::Get().Destroy(second);
    Frame();
    EXPECT_EQ(UMTD::Instance(), dispatcher) << "destroying another dispatcher keeps this one";
    // With the second dispatcher already gone, nobody is left to take over, so both ways of asking
    // must report none.
    World::Get().Destroy(dispatcher->gameObject());
    Frame();
    EXPECT_FALSE(UMTD::Exists());
    EXPECT_EQ(UMTD::Instance(), nullptr);
}

TEST_F(UMTDTest, WorkFromAnotherThreadRunsOnTheMainThreadNextFrameInOrder) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread background([&] {
        // The index is captured by copy because the loop has ended by the time the work runs. Only
        // the dispatched work writes to the log and the id list, so neither needs a lock.
        for (int i = 0; i < 3; ++i)
            UMTD::Instance()->Enqueue([&, i] {
                ranOn.push_back(std::this_thread::get_id());
                Note(std::to_string(i));
            });
    });
    background.join();
    EXPECT_TRUE(log.empty()) << "nothing runs before a frame";
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"0@1", "1@1", "2@1"}));
    EXPECT_EQ(ranOn, (std::vector<std::thread::id>{main, main, main}));
}

// New work joins the end of the queue and the pass goes on until the queue is empty: "a" puts "b"
// behind "d", then "b" adds "c", all within frame 1.
TEST_F(UMTDTest, WorkEnqueuedByWorkRunsInTheSamePass) {
    dispatcher->Enqueue([this] {
        Note("a");
        dispatcher->Enqueue([this] {
            Note("b");
            dispatcher->Enqueue(Noting("c"));
        });
    });
    dispatcher->Enqueue(Noting("d"));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "d@1", "b@1", "c@1"}));
}

TEST_F(UMTDTest, FailureEndsThePassAndTheRestRunsNextFrame) {
    int failures = 0;
    dispatcher->Enqueue(Noting("before"));
    // The exception must not leave Step. Frame 1 stops here with "after" still queued, frame 2
    // runs it, and frame 3 would raise the count to 2 if the failed work were still queued.
    dispatcher->Enqueue([&] {
        ++failures;
        throw std::runtime_error("dispatched failure");
    });
    dispatcher->Enqueue(Noting("after"));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"before@1"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"before@1", "after@2"}));
    Frame();
    EXPECT_EQ(failures, 1) << "the failing work is not retried";
}

TEST_F(UMTDTest, RoutineStartsInsideThePassAndGoesOnInLaterFrames) {
    // The captured pointer lives in the lambda object, not in the coroutine's own frame, so the
    // dispatcher has to keep the lambda until the second step has run.
    dispatcher->Enqueue([this]() -> Routine {
        Note("first step");
        co_await NextFrame{};
        Note("second step");
    });
    dispatcher->Enqueue(Noting("work after it"));
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first step@1", "work after it@1", "second step@2"}));
}

TEST_F(UMTDTest, EnqueueAsyncCompletesWithTrueOrWithTheFailure) {
    std::future<bool> ok = dispatcher->EnqueueAsync(Noting("ok"));
    // Unlike plain Enqueue, the exception is stored in the future, so "next" still runs in frame
    // 1.
    std::future<bool> failed = dispatcher->EnqueueAsync([] { throw std::invalid_argument("async failure"); });
    dispatcher->Enqueue(Noting("next"));
    // A zero wait only polls. A blocking wait would hang, because this same thread has to step the
    // frame that completes the future.
    EXPECT_EQ(ok.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
        << "completes only on a frame";
    Frame();
    ASSERT_EQ(ok.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_TRUE(ok.get());
    ASSERT_EQ(failed.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_THROW(failed.get(), std::invalid_argument);
    EXPECT_EQ(log, (std::vector<std::string>{"ok@1", "next@1"}))
        << "a failure handed to the task keeps the pass going";
}

}  // namespace
