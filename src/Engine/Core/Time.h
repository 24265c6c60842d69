#pragma once
// Frame time, as the frame loop sets it. deltaTime is the frame's time, and the fixed step inside fixed
// updates and contact callbacks.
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
