// The one-second clock: whole seconds of active time, at most one a frame, none while paused.
#include <gtest/gtest.h>

#include "SDK/Ads/ThreadTimer.h"

namespace {
using Mirt::SDK::Ads::ThreadTimer;

TEST(ThreadTimerTest, CountsActiveSecondsOnlyWhileNotPaused) {
    ThreadTimer::Create();
    auto* timer = static_cast<ThreadTimer*>(ThreadTimer::This());
    ASSERT_NE(timer, nullptr);

    // A second is counted once the accumulated time passes 1.0 strictly (quarters add up exactly).
    for (int i = 0; i < 4; ++i)
        timer->Tick(0.25f);
    EXPECT_EQ(timer->m_activeTimeSecond, 0);
    timer->Tick(0.25f);
    EXPECT_EQ(timer->m_activeTimeSecond, 1);

    // A long frame still counts one second; the rest is counted by later frames, one each.
    timer->Tick(3.5f);
    EXPECT_EQ(timer->m_activeTimeSecond, 2);
    timer->Tick(0.0f);
    timer->Tick(0.0f);
    EXPECT_EQ(timer->m_activeTimeSecond, 4) << "0.75 s left over";

    timer->OnAppPause(true);
    for (int i = 0; i < 50; ++i)
        timer->Tick(0.5f);
    EXPECT_EQ(timer->m_activeTimeSecond, 4);
    timer->OnAppPause(false);
    timer->Tick(0.25f);
    EXPECT_EQ(timer->m_activeTimeSecond, 4) << "0.75 + 0.25 is not past a second";
    timer->Tick(0.25f);
    EXPECT_EQ(timer->m_activeTimeSecond, 5);

    // The quit path reads the total through the same counter.
    EXPECT_EQ(timer->GetActiveTimeInSecond(0), 5);
    EXPECT_EQ(timer->GetActiveTimeInSecond(2), 7);
}

TEST(ThreadTimerTest, SessionTimeIsASumOfPeriods) {
    ThreadTimer::Create();
    auto* timer = static_cast<ThreadTimer*>(ThreadTimer::This());
    timer->SetSessionPeriod(10);
    std::vector<int> reported;
    for (int i = 0; i < 250; ++i) {
        int before = timer->m_sessionTime;
        timer->Tick(0.11f);
        if (timer->m_sessionTime != before) reported.push_back(timer->m_sessionTime);
    }
    EXPECT_EQ(reported, (std::vector<int>{10, 20}));
}

}  // namespace
