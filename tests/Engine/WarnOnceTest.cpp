// Reporting a problem once per run: Debug::WarnOnce and ErrorOnce, ForgetWarnings, and the component
// form keyed by the object's path.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {

size_t Count(const std::string& haystack, const std::string& needle) {
    size_t n = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

class WarnOnceTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::ResetForTest(); }
    void TearDown() override { Runtime::ResetForTest(); }
};

TEST_F(WarnOnceTest, EachKeyLogsOnlyTheFirstTime) {
    struct Call {
        const char* key;
        const char* message;
        bool first;
    } calls[] = {
        {"camera|Main", "no camera A", true},
        {"camera|Main", "no camera B", false},  // same problem, other wording: still silent
        {"camera|Other", "no camera C", true},
        {"camera|Main", "no camera D", false},
        {"camera", "no camera E", true},  // a key that is a prefix of another is its own key
    };
    testing::internal::CaptureStderr();
    for (const Call& c : calls)
        EXPECT_EQ(Debug::WarnOnce(c.key, c.message), c.first) << c.key << " / " << c.message;
    const std::string log = testing::internal::GetCapturedStderr();
    for (const Call& c : calls)
        EXPECT_EQ(Count(log, c.message), c.first ? 1u : 0u) << c.message << "\n" << log;
    EXPECT_EQ(Count(log, "[warning] no camera A\n"), 1u) << log;
}

TEST_F(WarnOnceTest, ForgetWarningsReportsEveryKeyAgain) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Debug::WarnOnce("a", "line a"));
    EXPECT_TRUE(Debug::ErrorOnce("b", "line b"));
    EXPECT_FALSE(Debug::WarnOnce("a", "line a"));
    EXPECT_FALSE(Debug::ErrorOnce("b", "line b"));
    Debug::ForgetWarnings();
    EXPECT_TRUE(Debug::WarnOnce("a", "line a"));
    EXPECT_TRUE(Debug::ErrorOnce("b", "line b"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(log, "[warning] line a\n"), 2u) << log;
    EXPECT_EQ(Count(log, "[error] line b\n"), 2u) << log;
}

TEST_F(WarnOnceTest, WarningsAndErrorsShareTheKeys) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Debug::ErrorOnce("same", "as an error"));
    EXPECT_FALSE(Debug::WarnOnce("same", "as a warning"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(log, "[error] as an error"), 1u) << log;
    EXPECT_EQ(Count(log, "as a warning"), 0u) << log;
}

TEST_F(WarnOnceTest, AKeyMetWhileWarningsAreFilteredOutStaysReported) {
    Debug::SetLevel(LogLevel::Error);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Debug::WarnOnce("quiet", "filtered line"));
    Debug::SetLevel(LogLevel::Info);
    EXPECT_FALSE(Debug::WarnOnce("quiet", "filtered line"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Count(log, "filtered line"), 0u) << log;
}

TEST_F(WarnOnceTest, ThreadsRacingOnOneKeyLogItOnce) {
    constexpr int kThreads = 8;
    constexpr int kCallsEach = 200;
    std::atomic<int> firsts{0};
    std::atomic<bool> go{false};
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < kCallsEach; ++i) {
                if (Debug::WarnOnce("shared", "the shared problem")) ++firsts;
                // Each thread also has a problem of its own, met as often.
                Debug::WarnOnce(Str("own|", t), Str("thread ", t, " problem"));
            }
        });
    }
    go = true;
    for (std::thread& t : threads)
        t.join();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(firsts.load(), 1);
    EXPECT_EQ(Count(log, "the shared problem"), 1u) << log;
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(Count(log, Str("thread ", t, " problem")), 1u) << log;
}

using ComponentWarnOnceTest = WarnOnceTest;

class WarnProbe : public Behaviour {
    COMPONENT_TYPE(WarnProbe)
};
class OtherWarnProbe : public Behaviour {
    COMPONENT_TYPE(OtherWarnProbe)
};

TEST_F(ComponentWarnOnceTest, TheKeyIsTheClassTheObjectsPathAndTheProblem) {
    GameObject* salon = GameObject::Create("Salon");
    GameObject* seat = GameObject::Create("Seat");
    seat->transform()->SetParent(salon->transform());
    GameObject* other = GameObject::Create("Seat");  // same name, other path
    auto* onSeat = seat->AddComponent<WarnProbe>();
    auto* onOther = other->AddComponent<WarnProbe>();
    auto* otherClass = seat->AddComponent<OtherWarnProbe>();

    testing::internal::CaptureStderr();
    EXPECT_TRUE(onSeat->WarnOnce("camera", "seat camera"));
    EXPECT_FALSE(onSeat->WarnOnce("camera", "seat camera"));
    EXPECT_TRUE(onSeat->WarnOnce("sound", "seat sound"));
    EXPECT_TRUE(onOther->WarnOnce("camera", "other camera"));
    EXPECT_TRUE(otherClass->WarnOnce("camera", "other class camera"));
    // A new object in the place of an old one is the same problem: it is not reported again.
    World::Get().Destroy(other);
    World::Get().EndFrame();
    GameObject* again = GameObject::Create("Seat");
    EXPECT_FALSE(again->AddComponent<WarnProbe>()->WarnOnce("camera", "other camera"));
    const std::string log = testing::internal::GetCapturedStderr();
    for (const char* line : {"seat camera", "seat sound", "other camera", "other class camera"})
        EXPECT_EQ(Count(log, Str(line, "\n")), 1u) << line << "\n" << log;
}

}  // namespace
