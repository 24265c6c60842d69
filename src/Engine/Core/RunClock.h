#pragma once
// The wall clock as the program reads it (the SDK's Unix time, its waits and its start-up gate, the salon's
// clock). Normally the system clock. A run that must repeat exactly (headless without --realtime) and a test
// can make it follow the frames: from the start of the current UTC day, taken when it is switched on, it then
// advances by the frame time (Time::timeAsDouble) and nothing else, so that a wait of n seconds ends in the
// same frame in every run, the seconds read from it turn in the same frames, and runs of one day read the
// same times.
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
