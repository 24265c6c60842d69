// A long random session: 40 visits to characters drawn at random from all 20 (paging the menu to reach
// them), each with four instruments drawn at random and dragged over the head along random paths, then a
// photo and the fade back to the menu; every frame drawn by the software renderer at 1280x720, a fixed seed.
// It is the memory benchmark: the process's peak resident memory over the whole session, and the resident
// memory at the end of each visit, compared between the first ten visits and the last ten (after the first
// ten, most characters have been seen, so growth there is a leak, not a first sight); and, at the end, what
// the textures hold on the CPU and what the graphics side holds for them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "Contents/Game/C_Photo.h"
#include "Contents/Mananger/C_GameMananger.h"
#include "Contents/Meny/C_ArrowMeny.h"
#include "Contents/Meny/C_Icon.h"
#include "Contents/Meny/C_Meny.h"
#include "Contents/UI/C_Buttons.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Render/Graphics.h"
#include "Support/GameBench.h"
#include "Support/ProcessMemory.h"
#include "Support/SalonPlay.h"

using Engine::Vector2;
using namespace GameBench;

namespace {
constexpr int kVisits = 40, kToolsAVisit = 4, kCharacters = 20;
constexpr unsigned kSeed = 20270102;

using Bench::PeakResidentMiB;
using Bench::ResidentMiB;

std::string g_failure;
bool Fail(const std::string& why) {
    g_failure = why;
    return false;
}

// From the menu's first page.
bool Seat(int id) {
    C_Meny* menu = C_Meny::mc_this;
    for (int k = 0; k < id / C_Meny::_ICONS_PER_PAGE; ++k) {
        if (!FramesUntil(Gate) || !menu->c_arrowMenyLeft)
            return Fail("the menu's forward arrow never answered");
        Tap(menu->c_arrowMenyLeft);
        if (!FramesUntil(Gate)) return Fail("the menu never settled on its next page");
        Seconds(1.0f);
    }
    Tap(menu->c_icon.at(id));
    if (!FramesUntil([] { return C_GameMananger::mc_this->mg_game->activeSelf(); }) || !FramesUntil(Gate) ||
        !FramesUntil(TableOpen))
        return Fail("character " + std::to_string(id) + " was never seated");
    Seconds(0.5f);
    return menu->m_idPlayerActive == id || Fail("another character was seated than " + std::to_string(id));
}

// Instrument `id` picked from its tray page and dragged over the head through random points.
bool Work(int id, std::mt19937& random) {
    const int page = id < 6 ? 0 : id < 10 ? -1 : id < 14 ? -2 : -3;
    if (!GoToPage(page)) return Fail("the table never reached page " + std::to_string(page));
    // Some working objects come on only once the finger is on the head: the drag is made either way.
    Pick(id, page);
    const std::vector<Vector2> middles = MiddlesRoundTheHead();
    std::uniform_int_distribution<size_t> strand(0, middles.size() - 1);
    std::vector<Vector2> path;
    for (int k = 0; k < 8; ++k)
        path.push_back(middles[strand(random)]);
    Drag(path, 5);
    return true;
}

bool PhotoToMenu() {
    C_Buttons* button = nullptr;
    for (C_Buttons* b : C_UIController::mc_this->c_buttons)
        if (b && b->e_enum == E_UIEnum::Photo) button = b;
    C_Photo* photo = C_Photo::mc_this;
    if (!button || !photo || !FramesUntil(Gate)) return Fail("the salon never took the Photo tap");
    Tap(button);
    if (!FramesUntil([photo] { return photo->m_photto; }, 60)) return Fail("the Photo button did not act");
    if (!FramesUntil([] { return !C_GameMananger::mc_this->mg_game->activeSelf(); }) || !FramesUntil(Gate))
        return Fail("the photo never faded back to the menu");
    Seconds(2.0f);
    return true;
}

void BM_LongRandomSession(benchmark::State& state) {
    if (!GameBench::StartGame() || !FramesUntil(Gate)) {
        state.SkipWithError("the game could not be started (is SALON_RESOURCES set?)");
        return;
    }
    Seconds(2.0f);
    g_frameClock = {};
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> character(0, kCharacters - 1), instrument(0, 17);
    std::vector<double> endMiB;
    for (auto _ : state) {
        for (int visit = 0; visit < kVisits; ++visit) {
            bool ok = Seat(character(random));
            for (int k = 0; ok && k < kToolsAVisit; ++k)
                ok = Work(instrument(random), random);
            if (!ok || !PhotoToMenu()) {
                state.SkipWithError(("visit " + std::to_string(visit + 1) + ": " + g_failure).c_str());
                return;
            }
            endMiB.push_back(ResidentMiB());
        }
    }
    auto mean = [](auto from, auto to) {
        return std::accumulate(from, to, 0.0) / static_cast<double>(to - from);
    };
    state.counters["visits"] = static_cast<double>(endMiB.size());
    state.counters["frames"] = static_cast<double>(g_frameClock.frames);
    state.counters["ms_per_frame"] = g_frameClock.totalMs / static_cast<double>(g_frameClock.frames);
    state.counters["slowest_ms"] = g_frameClock.slowestMs;
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
    state.counters["rss_first10_MiB"] = mean(endMiB.begin(), endMiB.begin() + 10);
    state.counters["rss_last10_MiB"] = mean(endMiB.end() - 10, endMiB.end());
    // What the textures hold at the end: decoded pixels on the CPU, and the graphics side's copies.
    const Engine::Graphics::HeldBytes held = Engine::Graphics::held();
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["pixels_MiB"] = static_cast<double>(Engine::Texture2D::pixelBytesHeld()) / kMiB;
    state.counters["gpu_copies_MiB"] = static_cast<double>(held.textures + held.masks) / kMiB;
    state.counters["sized_copies_MiB"] = static_cast<double>(held.sizedCopies) / kMiB;
    state.counters["work_targets_MiB"] = static_cast<double>(held.work) / kMiB;
}
BENCHMARK(BM_LongRandomSession)->Iterations(1)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    return GameBench::Main(argc, argv);
}
