#pragma once
// The wall clock as the program's own timers read it (the SDK's Unix time, its waits and its start-up gate).
// Normally the system clock. A run that must repeat exactly (headless without --realtime) and a test can make
// it follow the frames: from a whole second of the system clock, taken when it is switched on, it then
// advances by the frame time (Time::timeAsDouble) and nothing else, so that a wait of n seconds ends in the
// same frame in every run. A whole second, so that the seconds read from it turn in the same frames too.
#include <cstdint>

namespace Engine {

class RunClock {
public:
    RunClock() = delete;

    static int64_t UnixMilliseconds();
    static int64_t UnixSeconds();
    // On: follow the frame time from now on; off: the system clock again.
    static void FollowFrames(bool on);
    static bool followsFrames();
};

}  // namespace Engine
