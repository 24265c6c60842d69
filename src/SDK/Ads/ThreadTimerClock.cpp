#include <atomic>
#include <chrono>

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
    using namespace std::chrono;
    return static_cast<int>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

int64_t ThreadTimer::GetUnixTimeStampMiliSeconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace Mirt::SDK::Ads
