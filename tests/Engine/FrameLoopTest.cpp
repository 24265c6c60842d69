// Fixed steps and frame time.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {
// Records the Time::deltaTime seen in each callback: the fixed step inside FixedUpdate, the
// frame's length inside Update.
class StepProbe : public Behaviour {
    COMPONENT_TYPE(StepProbe)
public:
    int fixedSteps = 0;
    std::vector<float> fixedDeltas, updateDeltas;
    void FixedUpdate() override {
        ++fixedSteps;
        fixedDeltas.push_back(Time::deltaTime);
    }
    void Update() override { updateDeltas.push_back(Time::deltaTime); }
};
}  // namespace

TEST(FrameLoopTest, FixedStepCountsForFrameTimeSequences) {
    struct Case {
        const char* what;
        std::vector<double> frames;
        int steps;
    };
    // Steps are 0.02 s and unused time carries over. The uneven frames trace as 1 step with 0.01
    // left, 2 with none left, 1 with 0.01 left, then 1: five in total. The stall gives 16 because
    // 0.3333 / 0.02 is 16.67 and only whole steps run.
    const Case cases[] = {
        {"60 fps for one second", std::vector<double>(60, 1.0 / 60), 50},
        {"50 fps: one step a frame", std::vector<double>(50, 0.02), 50},
        {"fast frames accumulate", std::vector<double>(10, 0.005), 2},
        {"one long frame catches up", {0.1}, 5},
        {"a stall is capped at a third of a second", {5.0}, 16},
        {"zero and negative frames run no step", {0.0, -1.0, 0.019}, 0},
        {"uneven frames", {0.03, 0.03, 0.03, 0.01}, 5},
    };
    for (const Case& c : cases) {
        World::Reset();
        // Time left over from one case would otherwise add steps to the next.
        FrameLoop::Get().ResetClock();
        auto* probe = GameObject::Create("probe")->AddComponent<StepProbe>();
        int reported = 0;
        // Step returns how many fixed steps it ran, checked below against the probe's own count.
        for (double dt : c.frames)
            reported += FrameLoop::Get().Step(dt);
        EXPECT_EQ(probe->fixedSteps, c.steps) << c.what;
        EXPECT_EQ(reported, c.steps) << c.what;
        for (float d : probe->fixedDeltas)
            EXPECT_FLOAT_EQ(d, 0.02f) << c.what;
    }
    World::Reset();
}

TEST(FrameLoopTest, TimeIsTheSumOfFrameTimesAndDeltaTimeTheFrame) {
    World::Reset();
    FrameLoop::Get().ResetClock();
    auto* probe = GameObject::Create("probe")->AddComponent<StepProbe>();
    FrameLoop::Get().Step(0.05);
    FrameLoop::Get().Step(0.01);
    FrameLoop::Get().Step(2.0);
    EXPECT_EQ(Time::frameCount, 3);
    // The 2.0 s frame adds only a third of a second to the total, just as it does to deltaTime.
    EXPECT_NEAR(Time::time, 0.06 + 1.0 / 3.0, 1e-5);
    ASSERT_EQ(probe->updateDeltas.size(), 3u);
    EXPECT_FLOAT_EQ(probe->updateDeltas[0], 0.05f);
    EXPECT_FLOAT_EQ(probe->updateDeltas[1], 0.01f);
    EXPECT_NEAR(probe->updateDeltas[2], 1.0 / 3.0, 1e-6) << "frame time is clamped to the catch-up limit";
    World::Reset();
}

TEST(FrameLoopTest, HooksRunInFrameOrder) {
    World::Reset();
    FrameLoop::Get().ResetClock();
    std::vector<std::string> order;
    FrameHooks& h = FrameLoop::Get().hooks();
    // The loop is shared and h refers to its live hooks. The lambdas capture the local order by
    // reference, so the old hooks must be back before this test returns.
    FrameHooks saved = h;
    h.sampleInput = [&] { order.push_back("input"); };
    h.afterFixedStep = [&] { order.push_back("contacts"); };
    h.pointerCallbacks = [&] { order.push_back("pointer"); };
    h.render = [&] { order.push_back("render"); };
    // Registered last but runs first, ahead of input.
    FrameLoop::Get().AtNextFrameStart([&] { order.push_back("scene change"); });
    // 0.04 s makes two fixed steps, hence two "contacts" entries; the other hooks run once a
    // frame.
    FrameLoop::Get().Step(0.04);
    h = saved;
    EXPECT_EQ(order, (std::vector<std::string>{"scene change", "input", "contacts", "contacts", "pointer",
                                               "render"}));
}
