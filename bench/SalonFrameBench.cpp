// One frame of the salon with a character seated and the ambient animations running: the simulation alone
// (input, fixed steps, updates, routines, animators) and the whole frame drawn by the software renderer at
// 1280x720. Compare against 0.5 ms for the simulation and 8 ms for the whole frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "App/Components.h"
#include "Contents/Mananger/C_GameMananger.h"
#include "Contents/Meny/C_Meny.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Log.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Platform/Application.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/World.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "SDK/Ads/BuildConfig.h"
#include "Support/GameBenchMain.h"

namespace fs = std::filesystem;

namespace {
constexpr double kFrame = 1.0 / 60;

void Frames(int n) {
    for (int i = 0; i < n; ++i)
        Engine::FrameLoop::Get().Step(kFrame);
}

// The app started, character 7 seated and its entrance over.
bool Seat(benchmark::State& state) {
    Engine::Debug::SetLevel(Engine::LogLevel::Error);
    const fs::path dir = fs::temp_directory_path() / ("salon-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Engine::Application::SetPersistentDataPath(dir);
    Engine::PlayerPrefs::Open(dir);
    if (const auto root = Engine::Resources::Locate(fs::canonical("/proc/self/exe"))) {
        Engine::Resources::SetRoot(*root);
    } else {
        state.SkipWithError("no Resources folder: set SALON_RESOURCES");
        return false;
    }
    Mirt::SDK::Ads::BuildConfig::SetServicesOrigin("https://127.0.0.1:9");
    Engine::Audio::Open(Engine::AudioMode::Bookkeeping);
    Engine::Graphics::InitHeadless(1280, 720);
    App::RegisterComponents();
    Engine::FrameLoop::Get().hooks().sampleInput = [] { Engine::HttpClient::Get().Poll(); };
    Engine::SceneManager::SetBuildList({"Scenes/Start", "Scenes/Game"});
    Engine::SceneManager::LoadSceneNow(0);
    // The platform layer answers the SDK from a thread of its own: give it real time.
    for (int i = 0; i < 2000 && !C_Meny::mc_this; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!C_Meny::mc_this || !C_GameMananger::mc_this) {
        state.SkipWithError("the game scene did not start");
        return false;
    }
    Frames(240);
    C_Meny::mc_this->m_idPlayerActive = 7;
    C_GameMananger::mc_this->OnFaderChange();
    Frames(180);
    return true;
}

// The SDK starts once per process, so both benchmarks share one seated salon.
bool Seated(benchmark::State& state) {
    static const bool seated = Seat(state);
    if (!seated) state.SkipWithError("the salon could not be set up");
    return seated;
}

void BM_SalonSimulation(benchmark::State& state) {
    if (!Seated(state)) return;
    Engine::FrameLoop::Get().hooks().render = nullptr;
    for (auto _ : state)
        Engine::FrameLoop::Get().Step(kFrame);
}
BENCHMARK(BM_SalonSimulation)->Unit(benchmark::kMicrosecond);

void BM_SalonFrame(benchmark::State& state) {
    if (!Seated(state)) return;
    Engine::FrameLoop::Get().hooks().render = [] { Engine::RenderPass::RenderAll(); };
    for (auto _ : state)
        Engine::FrameLoop::Get().Step(kFrame);
    Engine::FrameLoop::Get().hooks().render = nullptr;
}
BENCHMARK(BM_SalonFrame)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    return GameBench::Main(argc, argv);
}
