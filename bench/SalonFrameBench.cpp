// One frame of the salon as the game runs it, with a character seated and the ambient animations running:
// input sampling with the HTTP poll, fixed steps with trigger contacts, pointer callbacks, updates, routines,
// animators and late updates, measured as the simulation alone (the render step switched off) and as the
// whole frame drawn by the software renderer at 1280x720. No finger is down. Compare against 0.5 ms for the
// simulation and 8 ms for the whole frame.
#include <benchmark/benchmark.h>

#include "Contents/Mananger/C_GameMananger.h"
#include "Contents/Meny/C_Meny.h"
#include "Engine/Runtime/Runtime.h"
#include "Support/GameBench.h"

namespace {
using GameBench::Frame;

void Frames(int n) {
    for (int i = 0; i < n; ++i)
        Frame();
}

// The app started, character 7 seated and its entrance over.
bool Seat() {
    if (!GameBench::StartGame() || !C_GameMananger::mc_this) return false;
    Frames(240);
    C_Meny::mc_this->m_idPlayerActive = 7;
    C_GameMananger::mc_this->OnFaderChange();
    Frames(180);
    return true;
}

// The SDK starts once per process, so both benchmarks share one seated salon.
bool Seated(benchmark::State& state) {
    static const bool seated = Seat();
    if (!seated) state.SkipWithError("the salon could not be set up (is SALON_RESOURCES set?)");
    return seated;
}

void Run(benchmark::State& state, bool draw) {
    if (!Seated(state)) return;
    Engine::Runtime::SetDrawing(draw);
    for (auto _ : state)
        Frame();
    Engine::Runtime::SetDrawing(true);
}

void BM_SalonSimulation(benchmark::State& state) {
    Run(state, false);
}
BENCHMARK(BM_SalonSimulation)->Unit(benchmark::kMicrosecond);

void BM_SalonFrame(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_SalonFrame)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    return GameBench::Main(argc, argv);
}
