#pragma once
// One frame, in this order: input, fixed steps (FixedUpdate, then contacts), pointer callbacks, Update,
// routines, LateUpdate, render. Systems that arrive with rendering, physics and input plug into the hooks.
#include <functional>
#include <vector>

namespace Engine {

struct FrameHooks {
    std::function<void()> sampleInput;       // step 1
    std::function<void()> afterFixedStep;    // step 2, after each FixedUpdate pass: trigger contacts
    std::function<void()> pointerCallbacks;  // step 3
    std::function<void()> render;            // step 7
};

class FrameLoop {
public:
    static FrameLoop& Get();
    FrameHooks& hooks() { return hooks_; }
    // Runs one frame that lasted `seconds` (clamped to the catch-up limit). Answers the number of fixed
    // steps it ran.
    int Step(double seconds);
    // Starts the clock again at zero (a new run, a test).
    void ResetClock();
    // Work that must run at the start of the next frame, before input (scene loads).
    void AtNextFrameStart(std::function<void()> work) { nextFrameStart_.push_back(std::move(work)); }

private:
    FrameHooks hooks_;
    double time_ = 0;
    double fixedTime_ = 0;
    std::vector<std::function<void()>> nextFrameStart_;
};

}  // namespace Engine
