#include "Engine/Core/RunClock.h"

#include <atomic>
#include <chrono>
#include <cmath>

#include "Engine/Core/Time.h"

namespace Engine {
namespace {
std::atomic<bool> g_followFrames = false;
// Unix milliseconds at frame time 0 while following the frames.
std::atomic<int64_t> g_baseMs = 0;

int64_t SystemMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t FrameMilliseconds() {
    return static_cast<int64_t>(std::llround(Time::timeAsDouble * 1000.0));
}
}  // namespace

int64_t RunClock::UnixMilliseconds() {
    if (g_followFrames) return g_baseMs + FrameMilliseconds();
    return SystemMilliseconds();
}

int64_t RunClock::UnixSeconds() {
    const int64_t ms = UnixMilliseconds();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void RunClock::FollowFrames(bool on) {
    constexpr int64_t kDayMs = 86'400'000;
    if (on) g_baseMs = SystemMilliseconds() / kDayMs * kDayMs - FrameMilliseconds();
    g_followFrames = on;
}

bool RunClock::followsFrames() {
    return g_followFrames;
}

}  // namespace Engine
