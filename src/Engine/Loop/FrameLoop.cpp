/*
 * Runs one frame of the World and sets the Time fields its callbacks read. Step advances a frame
 * clock by the clamped frame time and then lets a second, fixed clock catch up in equal steps.
 * Both clocks are kept as doubles, and the float fields in Time are copied from them, so rounding
 * does not build up.
 */
#include "Engine/Loop/FrameLoop.h"

#include <algorithm>

#include "Engine/Core/Time.h"
#include "Engine/Scene/World.h"

namespace Engine {

FrameLoop& FrameLoop::Get() {
    static FrameLoop loop;
    return loop;
}

void FrameLoop::ResetClock() {
    time_ = fixedTime_ = 0;
    // Work queued but not yet run is dropped; the hooks stay installed.
    nextFrameStart_.clear();
    Time::time = Time::fixedTime = Time::deltaTime = Time::unscaledDeltaTime = 0;
    Time::timeAsDouble = 0;
    Time::frameCount = 0;
}

int FrameLoop::Step(double seconds) {
    if (!nextFrameStart_.empty()) {
        // Moved out first, so work that queues more work fills the emptied member and waits for
        // the next frame instead of growing the vector being walked.
        auto work = std::move(nextFrameStart_);
        nextFrameStart_.clear();
        for (auto& w : work)
            w();
    }
    World& world = World::Get();
    // A half-second frame counts as 1/3 s under the default limit and the rest is never made up.
    // Negative time counts as 0.
    double dt = std::clamp(seconds, 0.0, static_cast<double>(Time::maximumDeltaTime));
    time_ += dt;
    ++Time::frameCount;
    Time::unscaledDeltaTime = static_cast<float>(dt);
    Time::timeAsDouble = time_;
    Time::time = static_cast<float>(time_);

    if (hooks_.sampleInput) hooks_.sampleInput();

    world.RunStarts();
    int steps = 0;
    const double fixed = Time::fixedDeltaTime;
    // A small tolerance keeps sums of frame times such as 1/50 s from losing a step to rounding.
    while (fixedTime_ + fixed <= time_ + 1e-9) {
        // Time left over stays for later frames: a first frame of 0.05 s with 0.02 s steps runs
        // two and carries about 0.01 s.
        fixedTime_ += fixed;
        ++steps;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime = static_cast<float>(fixedTime_);
        world.RunFixedUpdate();
        if (hooks_.afterFixedStep) hooks_.afterFixedStep();
        Time::inFixedTimeStep = false;
    }
    // The fixed steps overwrote deltaTime, and the passes below need the frame's own.
    Time::deltaTime = static_cast<float>(dt);

    if (hooks_.pointerCallbacks) hooks_.pointerCallbacks();
    world.RunStarts();
    world.RunUpdate();
    world.RunRoutines();
    world.RunLateUpdate();
    if (hooks_.render) hooks_.render();
    world.EndFrame();
    return steps;
}

}  // namespace Engine
