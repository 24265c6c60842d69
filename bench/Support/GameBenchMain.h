#pragma once
// main() of a benchmark that runs the game scene: the benchmarks, then the scene and the runtime's
// services shut down in the order that lets the scene go before the runtime's own statics do.
#include <benchmark/benchmark.h>

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Scene/World.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace GameBench {

inline int Main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Engine::FrameLoop::Get().hooks() = {};
    Engine::World::Reset();
    Engine::HttpClient::Get().Shutdown();
    Engine::PlayerPrefs::Close();
    Engine::Graphics::Shutdown();
    Engine::Audio::Shutdown();
    return 0;
}

}  // namespace GameBench
