#pragma once
// The app of a benchmark that runs the game: the runtime started as the app starts it (every frame hook,
// drawing in memory at 1280x720 or the `--screen` size, sound as bookkeeping, the maker's services refused so
// that start-up takes the stored defaults at once), the start scene played until the menu is up, and main():
// the benchmarks, then the runtime stopped in the order that lets the scene go before the runtime's own
// statics do.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "App/Components.h"
#include "Contents/Meny/C_Meny.h"
#include "Contents/Other/C_Variable.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/SceneManager.h"
#include "SDK/Ads/BuildConfig.h"

namespace GameBench {

constexpr double kFrame = 1.0 / 60;

// The wall time of every frame played, for the benchmarks that report it; each frame's time also goes to
// `g_frameTimes` when a benchmark sets it (the phase being played, for percentiles).
struct FrameClock {
    long frames = 0;
    double totalMs = 0, slowestMs = 0;
};
inline FrameClock g_frameClock;
inline std::vector<double>* g_frameTimes = nullptr;

// The screen the game draws on, in pixels; `--screen=WxH` on the command line sets it.
inline int g_screenWidth = 1280, g_screenHeight = 720;

inline void Frame() {
    const auto start = std::chrono::steady_clock::now();
    Engine::Runtime::Step(kFrame);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++g_frameClock.frames;
    g_frameClock.totalMs += ms;
    g_frameClock.slowestMs = std::max(g_frameClock.slowestMs, ms);
    if (g_frameTimes) g_frameTimes->push_back(ms);
}

// Answers false when the Resources folder is missing or the game scene did not come up.
inline bool StartGame() {
    Engine::Debug::SetLevel(Engine::LogLevel::Error);
    const auto root = Engine::Resources::Locate(std::filesystem::canonical("/proc/self/exe"));
    if (!root) return false;
    Engine::RuntimeSettings settings;
    settings.resources = *root;
    settings.dataDir = std::filesystem::temp_directory_path() / ("salon-bench-" + std::to_string(::getpid()));
    settings.drawing = Engine::RuntimeSettings::Drawing::Headless;
    settings.width = g_screenWidth;
    settings.height = g_screenHeight;
    settings.audio = Engine::AudioMode::Bookkeeping;
    Mirt::SDK::Ads::BuildConfig::SetServicesOrigin("https://127.0.0.1:9");
    if (!Engine::Runtime::Start(settings)) return false;
    App::RegisterComponents();
    Engine::SceneManager::SetBuildList({"Scenes/Start", "Scenes/Game"});
    if (!Engine::SceneManager::LoadSceneNow(0)) return false;
    // The platform layer answers the SDK from a thread of its own: give it real time.
    for (int i = 0; i < 2000 && !(C_Meny::mc_this && C_Variable::mc_this); ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return C_Meny::mc_this && C_Variable::mc_this;
}

// Takes `--screen=WxH` out of the arguments (a bad one is said and ignored), then runs the benchmarks.
inline int Main(int argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--screen=", 0) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        int w = 0, h = 0;
        char end = 0;
        if (std::sscanf(arg.c_str() + 9, "%dx%d%c", &w, &h, &end) == 2 && w >= 64 && h >= 64 && w <= 8192 &&
            h <= 8192) {
            g_screenWidth = w;
            g_screenHeight = h;
        } else {
            std::fprintf(stderr, "%s: ignored (want --screen=WIDTHxHEIGHT); drawing at %dx%d\n", argv[i],
                         g_screenWidth, g_screenHeight);
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Engine::Runtime::Stop();
    return 0;
}

}  // namespace GameBench
