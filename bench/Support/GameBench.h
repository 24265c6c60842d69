#pragma once
// The app of a benchmark that runs the game: the runtime started as the app starts it (every frame hook,
// drawing in memory at 1280x720, sound as bookkeeping, the maker's services refused so that start-up takes
// the stored defaults at once), the start scene played until the menu is up, and main(): the benchmarks,
// then the runtime stopped in the order that lets the scene go before the runtime's own statics do.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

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

// The wall time of every frame played, for the benchmarks that report it.
struct FrameClock {
    long frames = 0;
    double totalMs = 0, slowestMs = 0;
};
inline FrameClock g_frameClock;

inline void Frame() {
    const auto start = std::chrono::steady_clock::now();
    Engine::Runtime::Step(kFrame);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++g_frameClock.frames;
    g_frameClock.totalMs += ms;
    g_frameClock.slowestMs = std::max(g_frameClock.slowestMs, ms);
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

inline int Main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Engine::Runtime::Stop();
    return 0;
}

}  // namespace GameBench
