// Whole play sessions, as a child plays them, with every frame drawn by the software renderer at 1280x720 and
// a fixed frame time of 1/60 s. One iteration is one session of five visits (the cat, then characters 7, 12,
// 19 and 3, paging the menu to reach them); each visit taps the character's menu icon, waits for it to sit,
// washes (shampoo round the head), cuts (scissors across the hair and back), sprays one colour, drags a hat
// onto the head and presses Photo, then waits for the photo to fade back to the menu. Everything is done with
// taps and drags at the screen points of the game's own objects (menu icons and arrows, tray icons, table
// arrows, decor items, the Photo button), and each step is checked to have acted on the character.
//
// Counters: frames per session; the wall time of a frame (mean over the sessions) and of the slowest one;
// the process's peak resident memory; its resident growth from the end of the first visit to the end of the
// last, over every visit played, and over the last session alone, whose characters have all been seen
// before, so that a leak across visits shows there and not the first sight of a character's pictures.
// Then a table of the frames' wall times by phase of a visit (frames, 50th, 95th and 99th percentile,
// slowest): the menu (paging, up to the icon's tap), seating (the fade to the salon and the entrance, until
// the table is out), wash, cut, colour, dress (the hat), photo (from the Photo tap, the capture's frame
// included, until the closing fade starts), photo fade (until the salon goes under the black) and back to
// the menu (the fade clearing, the icons sliding in). `--screen=WxH` draws at another size (1920x1080).
// Compare against a frame within 16.7 ms (60 frames a second), the slowest one included, and memory flat
// across visits; the salon's goals are every frame under 4 ms at 1280x720 and under 8 ms at 1920x1080.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Contents/C_Fader.h"
#include "Contents/Game/C_ButtonBGMuve.h"
#include "Contents/Game/C_Decor.h"
#include "Contents/Game/C_DecorInit.h"
#include "Contents/Game/C_InstrumentButton.h"
#include "Contents/Game/C_InstrumentController.h"
#include "Contents/Game/C_MuveBG.h"
#include "Contents/Game/C_Photo.h"
#include "Contents/Game/Instruments/C_BubleController.h"
#include "Contents/Mananger/C_GameMananger.h"
#include "Contents/Meny/C_ArrowMeny.h"
#include "Contents/Meny/C_Icon.h"
#include "Contents/Meny/C_Meny.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/Player/C_Hair.h"
#include "Contents/Player/C_HairController.h"
#include "Contents/UI/C_Buttons.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Bounds.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Support/GameBench.h"
#include "Support/ProcessMemory.h"
#include "Support/SalonPlay.h"

using Engine::Vector2;
using namespace GameBench;

namespace {
constexpr int kCharacters[] = {0, 7, 12, 19, 3};
constexpr int kShampoo = 0, kScissors = 5, kFirstSpray = 10;  // instrument ids
constexpr int kFirstHat = 2 * C_DecorInit::kItemsPerKind;     // decor index of the first hat

using Bench::PeakResidentMiB;
using Bench::ResidentMiB;

// The strands' middles in turn round the middle of the hair, closed back on the first.
std::vector<Vector2> RoundTheHead() {
    std::vector<Vector2> points = MiddlesRoundTheHead();
    points.push_back(points.front());
    return points;
}
// Across the hair from left to right and back.
std::vector<Vector2> AcrossAndBack() {
    std::vector<Vector2> points;
    for (const C_Hair* h : Strands())
        points.push_back(Middle(h));
    std::sort(points.begin(), points.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
    points.insert(points.end(), points.rbegin() + 1, points.rend());
    return points;
}
C_Buttons* Button(E_UIEnum e) {
    for (C_Buttons* b : C_UIController::mc_this->c_buttons)
        if (b && b->e_enum == e) return b;
    return nullptr;
}

// The phases of a visit, in the order played; every frame's wall time goes to the phase being played.
enum Phase { kMenu, kSeating, kWash, kCut, kColour, kDress, kPhoto, kPhotoFade, kBackToMenu, kPhases };
constexpr const char* kPhaseNames[kPhases] = {"menu",  "seating", "wash",       "cut",         "colour",
                                              "dress", "photo",   "photo fade", "back to menu"};
std::vector<double> g_phaseMs[kPhases];
void Enter(Phase phase) {
    g_frameTimes = &g_phaseMs[phase];
}

// The nearest-rank percentile of sorted times.
double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const size_t rank = static_cast<size_t>(std::ceil(p / 100 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}
void PrintPhases() {
    std::printf("SessionBench %dx%d, frame wall time by phase (ms):\n", g_screenWidth, g_screenHeight);
    std::printf("%-14s %7s %7s %7s %7s %7s\n", "phase", "frames", "p50", "p95", "p99", "max");
    for (int p = 0; p < kPhases; ++p) {
        std::vector<double> ms = g_phaseMs[p];
        std::sort(ms.begin(), ms.end());
        std::printf("%-14s %7zu %7.2f %7.2f %7.2f %7.2f\n", kPhaseNames[p], ms.size(), Percentile(ms, 50),
                    Percentile(ms, 95), Percentile(ms, 99), ms.empty() ? 0 : ms.back());
    }
    std::fflush(stdout);
}

// Why the session stopped, for the skip message.
std::string g_failure;
bool Fail(const std::string& why) {
    g_failure = why;
    return false;
}

// From the menu's first page, with its icons in place.
bool SeatFromMenu(int id) {
    C_Meny* menu = C_Meny::mc_this;
    const int page = id / C_Meny::_ICONS_PER_PAGE;
    for (int k = 0; k < page; ++k) {
        if (!FramesUntil(Gate) || !menu->c_arrowMenyLeft)
            return Fail("the menu's forward arrow never answered");
        Tap(menu->c_arrowMenyLeft);
        if (!FramesUntil(Gate)) return Fail("the menu never settled on its next page");
        Seconds(1.0f);  // the page's icons slide in
    }
    if (menu->m_idIconState != page) return Fail("the menu did not reach page " + std::to_string(page));
    C_Icon* icon = id < static_cast<int>(menu->c_icon.size()) ? menu->c_icon[id] : nullptr;
    if (!icon) return Fail("no menu icon for character " + std::to_string(id));
    Enter(kSeating);
    Tap(icon);
    if (!FramesUntil([] { return C_GameMananger::mc_this->mg_game->activeSelf(); }) || !FramesUntil(Gate) ||
        !FramesUntil(TableOpen))
        return Fail("character " + std::to_string(id) + " was never seated");
    Seconds(0.5f);
    if (menu->m_idPlayerActive != id || Strands().empty())
        return Fail("the tap seated character " + std::to_string(menu->m_idPlayerActive) + ", not " +
                    std::to_string(id));
    return true;
}

bool Wash() {
    Enter(kWash);
    if (!Pick(kShampoo, 0)) return Fail("the shampoo could not be picked");
    const std::vector<Vector2> loop = RoundTheHead();
    for (int round = 0; round < 2; ++round)
        Drag(loop, 3);
    return BubblesOnHair() > 0 || Fail("the shampoo left no bubbles on the hair");
}

bool Cut() {
    Enter(kCut);
    if (!Pick(kScissors, 0)) return Fail("the scissors could not be picked");
    std::vector<float> before;
    for (const C_Hair* h : Strands())
        before.push_back(h->m_yScaleHair);
    Drag(AcrossAndBack(), 4);
    for (size_t i = 0; i < before.size(); ++i)
        if (Strands()[i]->m_yScaleHair < before[i]) return true;
    return Fail("the scissors cut no strand");
}

// A colour the first strand does not have yet.
bool Spray() {
    Enter(kColour);
    const int colour = Strands().front()->m_idColor == 2 ? 5 : 2;
    if (!Pick(kFirstSpray + colour, colour < 4 ? -2 : -3)) return Fail("the spray could not be picked");
    Drag(RoundTheHead(), 4);
    for (const C_Hair* h : Strands())
        if (h->m_idColor == colour) return true;
    return Fail("the spray coloured no strand");
}

bool Hat(int id, int visit) {
    Enter(kDress);
    if (!GoToPage(C_Decor::kPages[C_Decor::kHats])) return Fail("the table never reached the hats");
    C_DecorInit* decor = C_DecorInit::mc_this;
    C_Decor* hat = decor->c_decor.at(kFirstHat + visit % C_DecorInit::kItemsPerKind);
    Drag({hat->transform()->position(), {0, 0.6f}}, 20);
    if (!FramesUntil(
            [&] { return decor->c_hats == hat && hat->transform()->parent() == decor->mt_hatsParent.at(id); },
            120))
        return Fail("the hat did not fit on character " + std::to_string(id));
    Seconds(0.5f);
    return true;
}

bool PhotoToMenu() {
    C_Photo* photo = C_Photo::mc_this;
    C_Buttons* button = Button(E_UIEnum::Photo);
    if (!photo || !button) return Fail("no photo or no Photo button in the game scene");
    if (!FramesUntil(Gate)) return Fail("the salon never took taps before the photo");
    Enter(kPhoto);
    Tap(button);
    if (!FramesUntil([photo] { return photo->m_photto; }, 60)) return Fail("the Photo button did not act");
    if (!FramesUntil([] { return C_Fader::m_isOn; })) return Fail("the photo never started its fade");
    Enter(kPhotoFade);
    if (!FramesUntil([] { return !C_GameMananger::mc_this->mg_game->activeSelf(); }))
        return Fail("the photo's fade never reached the menu");
    Enter(kBackToMenu);
    if (!FramesUntil(Gate)) return Fail("the photo never faded back to the menu");
    Seconds(2.0f);  // the icons slide in
    Enter(kMenu);
    return !photo->m_photto || Fail("the photo was still running in the menu");
}

bool Visit(int id, int visit) {
    return SeatFromMenu(id) && Wash() && Cut() && Spray() && Hat(id, visit) && PhotoToMenu();
}

void BM_Session(benchmark::State& state) {
    static const bool started = GameBench::StartGame() && C_GameMananger::mc_this && FramesUntil(Gate);
    static bool broken = false;
    if (!started) {
        state.SkipWithError("the game could not be started (is SALON_RESOURCES set?)");
        return;
    }
    if (broken) {
        state.SkipWithError(("an earlier session stopped half-way: " + g_failure).c_str());
        return;
    }
    Seconds(2.0f);  // the menu's icons slide in
    g_frameClock = {};
    Enter(kMenu);
    double firstVisitMiB = -1, lastSessionFirstMiB = 0, endMiB = 0;
    int visits = 0;
    for (auto _ : state) {
        int visit = 0;
        for (int id : kCharacters) {
            if (!Visit(id, visit)) {
                broken = true;
                g_failure = "visit " + std::to_string(visits + 1) + " (character " + std::to_string(id) +
                            "): " + g_failure;
                state.SkipWithError(g_failure.c_str());
                return;
            }
            endMiB = ResidentMiB();
            if (firstVisitMiB < 0) firstVisitMiB = endMiB;
            if (visit == 0) lastSessionFirstMiB = endMiB;
            ++visit;
            ++visits;
        }
    }
    const double sessions = static_cast<double>(state.iterations());
    state.counters["visits"] = visits / sessions;
    state.counters["frames"] = static_cast<double>(g_frameClock.frames) / sessions;
    state.counters["ms_per_frame"] = g_frameClock.totalMs / static_cast<double>(g_frameClock.frames);
    state.counters["slowest_ms"] = g_frameClock.slowestMs;
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
    state.counters["rss_growth_MiB"] = endMiB - firstVisitMiB;
    state.counters["rss_growth_last_MiB"] = endMiB - lastSessionFirstMiB;
    g_frameTimes = nullptr;
    PrintPhases();
}
BENCHMARK(BM_Session)->Iterations(2)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    return GameBench::Main(argc, argv);
}
