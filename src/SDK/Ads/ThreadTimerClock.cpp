/*
 * Reads the system's wall clock as time since the Unix epoch, so changing the device's clock
 * shifts both results.
 */
#include <chrono>

#include "SDK/Ads/ThreadTimer.h"

namespace Mirt::SDK::Ads {

int ThreadTimer::GetUnixTimeStampSeconds() {
    using namespace std::chrono;
    return static_cast<int>(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

int64_t ThreadTimer::GetUnixTimeStampMiliSeconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace Mirt::SDK::Ads
