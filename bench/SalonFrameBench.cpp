// One frame of the salon as the game runs it, with a character seated and the ambient animations running:
// input sampling with the HTTP poll, fixed steps with trigger contacts, pointer callbacks, updates, routines,
// animators and late updates, measured as the simulation alone (the render step switched off) and as the
// whole frame drawn by the software renderer at 1280x720. No finger is down. Then the same frame under the
// game's fade held half way (its one-colour square stretched over the screen), and the salon of the next
// visit after a photo (which leaves the full-screen wall behind its frame switched on, under the room).
// Compare against 0.5 ms for the simulation and 4 ms for every drawn frame. The photo changes the salon for
// the benchmarks after it, so it runs last.
#include <benchmark/benchmark.h>

#include "Contents/C_Fader.h"
#include "Contents/Game/C_Photo.h"
#include "Contents/Mananger/C_GameMananger.h"
#include "Contents/Meny/C_Meny.h"
#include "Contents/Other/C_Variable.h"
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

// A photo taken and played out to the menu, then character 7 seated again.
bool PhotoThenSeat() {
    if (!C_Photo::mc_this) return false;
    C_Photo::mc_this->f_Photo();
    for (int i = 0; i < 1200 && C_Photo::mc_this->m_photto; ++i)
        Frame();
    if (C_Photo::mc_this->m_photto) return false;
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

void BM_FadeFrame(benchmark::State& state) {
    if (!Seated(state)) return;
    if (!C_Fader::mc_this) return state.SkipWithError("no fade in the scene");
    C_Fader::mc_this->Show(nullptr, nullptr);
    for (auto _ : state) {
        C_Fader::m_step = 0.5f;  // held half way
        Frame();
    }
    C_Fader::mc_this->Init();
    C_Fader::m_isOn = false;
    C_Variable::SetClik(true);
}
BENCHMARK(BM_FadeFrame)->Unit(benchmark::kMillisecond);

void BM_SalonFrameAfterPhoto(benchmark::State& state) {
    if (!Seated(state)) return;
    static const bool ready = PhotoThenSeat();
    if (!ready) return state.SkipWithError("the photo did not play out");
    for (auto _ : state)
        Frame();
}
BENCHMARK(BM_SalonFrameAfterPhoto)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    return GameBench::Main(argc, argv);
}
