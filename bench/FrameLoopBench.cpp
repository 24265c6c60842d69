// The frame loop's own cost per frame: a scene of many small behaviours, some hosting routines, stepped
// at 1/60 s through the runtime's frame step (its hooks find no input, no colliders and nothing to draw).
// Compare the ms/frame figures against 0.8 ms on one core.
#include <benchmark/benchmark.h>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {
// Drifts across the screen and bounces at the edges: a little real work on its transform each Update.
class Drifter : public Behaviour {
    COMPONENT_TYPE(Drifter)
public:
    Vector3 velocity;
    void Update() override {
        Transform* t = transform();
        Vector3 p = t->localPosition() + velocity * Time::deltaTime;
        if (p.x < -1 || p.x > 1) velocity.x = -velocity.x;
        if (p.y < -1 || p.y > 1) velocity.y = -velocity.y;
        t->SetLocalPosition(p);
    }
    // A frame-by-frame turn, as the game's animations are written.
    Routine IETurn() {
        while (true) {
            transform()->SetLocalAngle(transform()->localAngle() + 1);
            co_await NextFrame{};
        }
    }
    // Turns for a few frames, then rests for a timed wait.
    Routine IETurnAndRest() {
        while (true) {
            for (int i = 0; i < 6; ++i) {
                transform()->SetLocalAngle(transform()->localAngle() - 1);
                co_await NextFrame{};
            }
            co_await WaitSeconds{0.1f};
        }
    }
};

// A behaviour with no per-frame calls: the phase lists should never visit it.
class Idle : public Behaviour {
    COMPONENT_TYPE(Idle)
public:
    int enables = 0;
    void OnEnable() override { ++enables; }
};

constexpr int kObjects = 10000;
constexpr double kFrame = 1.0 / 60;

void FreshWorld() {
    Runtime::ResetForTest();
    Runtime::Start({});
    Debug::SetLevel(LogLevel::Warning);
}

// Warm-up frames run every Start, so the measured frames are the steady state.
void Settle() {
    for (int i = 0; i < 3; ++i)
        Runtime::Step(kFrame);
}

void Report(benchmark::State& state, int objects, int routines) {
    state.counters["objects"] = objects;
    state.counters["routines"] = routines;
    // CPU time per frame, printed with its unit (the Time column shows the same in ms).
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// range(0): how many of the objects host a routine; every tenth of those also waits on a timer.
void BM_FrameWithUpdates(benchmark::State& state) {
    FreshWorld();
    const int routines = static_cast<int>(state.range(0));
    const int every = routines > 0 ? kObjects / routines : 0;
    int started = 0;
    for (int i = 0; i < kObjects; ++i) {
        auto* d = GameObject::Create("Drifter")->AddComponent<Drifter>();
        float k = static_cast<float>(i % 97) / 97.0f;
        d->velocity = {0.2f + k, 0.5f - k, 0};
        if (every > 0 && i % every == 0 && started < routines) {
            d->StartRoutine(started % 10 == 9 ? d->IETurnAndRest() : d->IETurn());
            ++started;
        }
    }
    Settle();
    if (World::Get().routineCount() != static_cast<size_t>(started)) {
        state.SkipWithError("routines ended before the measured frames");
        return;
    }
    for (auto _ : state)
        Runtime::Step(kFrame);
    Report(state, kObjects, started);
    Runtime::ResetForTest();
}
BENCHMARK(BM_FrameWithUpdates)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_FrameWithoutUpdates(benchmark::State& state) {
    FreshWorld();
    for (int i = 0; i < kObjects; ++i)
        GameObject::Create("Idle")->AddComponent<Idle>();
    Settle();
    for (auto _ : state)
        Runtime::Step(kFrame);
    Report(state, kObjects, 0);
    Runtime::ResetForTest();
}
BENCHMARK(BM_FrameWithoutUpdates)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
