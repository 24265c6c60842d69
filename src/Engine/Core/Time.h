#pragma once
// Frame time, as the frame loop sets it. deltaTime is the frame's time, and the fixed step inside fixed
// updates and contact callbacks.
//
// Frame n's time is the sum of the frame times up to and including frame n (the first frame of a run is frame
// 1). A frame time is clamped to [0, maximumDeltaTime = 1/3 s], which is the catch-up limit; fixed steps of
// 0.02 s run while fixed time + 0.02 <= time. Headless runs step a fixed frame time (1/60 s unless set);
// window runs use the real elapsed time.
#include <cstdint>

namespace Engine {

struct Time {
    static inline float deltaTime = 0.0f;
    static inline float time = 0.0f;  // the frame's start time, seconds since the first frame
    static inline double timeAsDouble = 0.0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float fixedTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // catch-up limit of one frame
    static inline int64_t frameCount = 0;
    static inline bool inFixedTimeStep = false;
    static inline float realtimeSinceStartup = 0.0f;
};

}  // namespace Engine
