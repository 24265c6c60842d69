// The heaviest frames of a visit, with the character of the most strands (the cat) seated:
// - the hair-dryer held over the head, inside its band, blowing every strand while the whole bubble pool sits
//   on the hair (the shampoo is rubbed on first until every pooled bubble is there; the pool's counter has
//   then wrapped to 0, so the dryer blows none of them away and the frame stays this heavy);
// - a colour spray moving round a loop through every strand's middle, so its 30-point trail lies over every
//   strand and touches them all in each physics step.
// Each as the simulation alone (input, fixed steps with trigger contacts, pointer callbacks, updates,
// routines, animators) and as the whole frame drawn by the software renderer at 1280x720. The instruments
// are picked by taps on their tray icons and driven by the pointer, as a child would.
// Compare against 1 ms per frame for the simulation and 8 ms for the whole frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Contents/Game/C_ButtonBGMuve.h"
#include "Contents/Game/C_InstrumentButton.h"
#include "Contents/Game/C_InstrumentController.h"
#include "Contents/Game/C_MuveBG.h"
#include "Contents/Game/Instruments/C_BubleController.h"
#include "Contents/Game/Instruments/C_HairColor.h"
#include "Contents/Game/Instruments/C_Hairdryer.h"
#include "Contents/Mananger/C_GameMananger.h"
#include "Contents/Meny/C_Icon.h"
#include "Contents/Meny/C_Meny.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/Player/C_Hair.h"
#include "Contents/Player/C_HairController.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Bounds.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/EdgeCollider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Support/GameBench.h"
#include "Support/SalonPlay.h"

namespace fs = std::filesystem;
using Engine::Vector2;
using namespace GameBench;

namespace {
constexpr int kSeated = 0;                 // the cat: 31 strands, the most of any character
constexpr int kShampoo = 0, kDryer = 4;    // tray page 0
constexpr int kSprayColour = 2;            // not one of the cat's own colours
constexpr int kSpray = 10 + kSprayColour;  // tray page -2
constexpr int kSprayPage = -2;
constexpr int kTrailPoints = C_HairColor::kPointLimit + 1;  // a loop the trail never repeats a point of

// The app started and the character seated by a tap on its menu icon, the table open on page 0.
bool Seat() {
    if (!GameBench::StartGame()) return false;
    if (!C_GameMananger::mc_this) return false;
    if (!FramesUntil(Gate)) return false;
    Seconds(2.0f);  // the icons slide in
    Tap(C_Meny::mc_this->c_icon.at(kSeated));
    if (!FramesUntil([] { return C_GameMananger::mc_this->mg_game->activeSelf(); })) return false;
    if (!FramesUntil(Gate) || !FramesUntil(TableOpen)) return false;
    Seconds(0.5f);
    return C_InstrumentController::mc_this && C_HairController::mc_this && C_BubleController::mc_this &&
           C_MuveBG::mc_this;
}

// A closed loop through every strand's middle, in turn round the head, with `n` points: extra points halve
// the longest legs when there are fewer strands (with more, the loop keeps the first n round the head).
std::vector<Vector2> LoopOverStrands(int n) {
    std::vector<Vector2> points = MiddlesRoundTheHead();
    points.erase(std::unique(points.begin(), points.end()), points.end());
    while (static_cast<int>(points.size()) > n)
        points.pop_back();
    while (static_cast<int>(points.size()) < n) {
        size_t longest = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            const size_t j = (i + 1) % points.size(), k = (longest + 1) % points.size();
            if (Vector2::Distance(points[i], points[j]) > Vector2::Distance(points[longest], points[k]))
                longest = i;
        }
        const Vector2 half = (points[longest] + points[(longest + 1) % points.size()]) / 2.0f;
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(longest) + 1, half);
    }
    return points;
}
// What the benchmark's frames do with the finger, and the loop or sway it follows.
enum class Work { None, Dryer, Spray, Failed };
Work g_work = Work::None;
std::vector<Vector2> g_path;
size_t g_step = 0;

// One frame with the finger held at the path's next point.
void WorkFrame() {
    Hold(g_path[g_step++ % g_path.size()]);
}

// Lifts the finger from whatever it was doing.
void LetGo() {
    if (!g_path.empty()) Lift(g_path[g_step % g_path.size()]);
    g_path.clear();
}
// The finger along the path for a while before anything is measured: the spray's trail fills up and the
// bubbles it pops come back to the pool; the dryer's foam dies down.
void WarmUp() {
    for (int i = 0; i < 120; ++i)
        WorkFrame();
}

// The shampoo round the head until every pooled bubble is on the hair, then the dryer pressed above it.
bool StartDryer() {
    if (Strands().empty() || !Pick(kShampoo, 0)) return false;
    const std::vector<Vector2> loop = LoopOverStrands(kTrailPoints);
    const int pool = static_cast<int>(C_BubleController::mc_this->mt_bubleTransform.size());
    for (int i = 0; i < 2000 && BubblesOnHair() < pool; ++i)
        Hold(loop[i % loop.size()]);
    Lift(loop.front());
    if (BubblesOnHair() < pool || !Pick(kDryer, 0)) return false;
    // Above the hair's middle, swaying from side to side inside the band.
    Vector2 centre;
    float top = -1;
    for (const C_Hair* h : Strands()) {
        centre += Middle(h);
        top = std::max(top, Middle(h).y);
    }
    centre = centre / static_cast<float>(Strands().size());
    const float y = std::min(top + 0.1f, C_Hairdryer::kMaxY - 0.1f);
    for (int i = 0; i < 60; ++i)
        g_path.push_back({centre.x + 0.25f * std::sin(static_cast<float>(i) * 6.2831853f / 60), y});
    return true;
}
bool StartSpray() {
    if (Strands().empty() || !Pick(kSpray, kSprayPage)) return false;
    g_path = LoopOverStrands(kTrailPoints);
    return true;
}

// Seats the salon once and hands the finger to `work`.
bool Ready(benchmark::State& state, Work work) {
    static const bool seated = Seat();
    if (!seated) {
        state.SkipWithError("the salon could not be set up (is SALON_RESOURCES set?)");
        return false;
    }
    if (g_work == Work::Failed) {
        state.SkipWithError("the instruments could not be picked");
        return false;
    }
    if (g_work != work) {
        LetGo();
        g_step = 0;
        const bool ok = work == Work::Dryer ? StartDryer() : StartSpray();
        g_work = ok ? work : Work::Failed;
        if (!ok) {
            state.SkipWithError("the instruments could not be picked");
            return false;
        }
        WarmUp();
    }
    return true;
}
// What the measured frames worked on: the seated strands, the bubbles on the hair and, for the spray, its
// trail's points and the strands it has coloured.
void Report(benchmark::State& state, Work work) {
    state.counters["strands"] = static_cast<double>(Strands().size());
    state.counters["bubbles"] = BubblesOnHair();
    if (work != Work::Spray) return;
    if (auto* spray = C_InstrumentController::mc_this->mg_instrument.at(kSpray)->GetComponent<C_HairColor>())
        if (spray->e_dge) state.counters["trail"] = spray->e_dge->pointCount();
    int sprayed = 0;
    for (const C_Hair* h : Strands())
        sprayed += h->m_idColor == kSprayColour;
    state.counters["sprayed"] = sprayed;
}

void Run(benchmark::State& state, Work work, bool draw) {
    if (!Ready(state, work)) return;
    Engine::Runtime::SetDrawing(draw);
    for (auto _ : state)
        WorkFrame();
    Engine::Runtime::SetDrawing(true);
    Report(state, work);
}

void BM_DryerSimulation(benchmark::State& state) {
    Run(state, Work::Dryer, false);
}
BENCHMARK(BM_DryerSimulation)->Unit(benchmark::kMicrosecond);
void BM_DryerFrame(benchmark::State& state) {
    Run(state, Work::Dryer, true);
}
BENCHMARK(BM_DryerFrame)->Unit(benchmark::kMillisecond);
void BM_SpraySimulation(benchmark::State& state) {
    Run(state, Work::Spray, false);
}
BENCHMARK(BM_SpraySimulation)->Unit(benchmark::kMicrosecond);
void BM_SprayFrame(benchmark::State& state) {
    Run(state, Work::Spray, true);
}
BENCHMARK(BM_SprayFrame)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    return GameBench::Main(argc, argv);
}
