#include <atomic>

#include "Engine/Core/RunClock.h"
#include "SDK/Ads/ThreadTimer.h"

namespace Mirt::SDK::Ads {
namespace {
std::atomic<ThreadTimer::SecondsClock> s_secondsClock = nullptr;
}

void ThreadTimer::SetSecondsClock(SecondsClock clock) {
    s_secondsClock = clock;
}

int ThreadTimer::GetUnixTimeStampSeconds() {
    if (SecondsClock clock = s_secondsClock) return clock();
    return static_cast<int>(Engine::RunClock::UnixSeconds());
}

int64_t ThreadTimer::GetUnixTimeStampMiliSeconds() {
    return Engine::RunClock::UnixMilliseconds();
}

}  // namespace Mirt::SDK::Ads
