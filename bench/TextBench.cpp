// The cost of submitting 50 text meshes per frame: with text that changes every frame (a score, a
// timer: every line is drawn again with SDL_ttf) and with unchanged text (cached textures, only the
// quads are placed). Compare the two per_frame figures; the unchanged case should be a small fraction.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"
#include "Engine/Text/TextMesh.h"

using namespace Engine;

namespace {
constexpr int kMeshes = 50;

std::vector<TextMesh*> MakeMeshes() {
    Runtime::ResetForTest();
    Runtime::Start({});
    Debug::SetLevel(LogLevel::Warning);
    std::vector<TextMesh*> meshes;
    for (int i = 0; i < kMeshes; ++i) {
        auto* mesh = GameObject::Create("Label")->AddComponent<TextMesh>();
        mesh->text = "Score " + std::to_string(i * 137);
        mesh->fontSize = 32;
        mesh->characterSize = 0.05f;
        mesh->anchor = TextAnchor::MiddleCenter;
        mesh->transform()->SetLocalPosition({-1.5f + 0.06f * i, 0, 0});
        meshes.push_back(mesh);
    }
    return meshes;
}

void Report(benchmark::State& state) {
    state.counters["meshes"] = kMeshes;
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SubmitChangingText(benchmark::State& state) {
    std::vector<TextMesh*> meshes = MakeMeshes();
    std::vector<DrawItem> items;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        items.clear();
        for (size_t i = 0; i < meshes.size(); ++i) {
            meshes[i]->text = "Score " + std::to_string(frame * 7 + static_cast<int>(i));
            meshes[i]->Submit(items);
        }
        benchmark::DoNotOptimize(items.data());
    }
    Report(state);
    Runtime::ResetForTest();
}
BENCHMARK(BM_SubmitChangingText)->Unit(benchmark::kMillisecond);

void BM_SubmitUnchangedText(benchmark::State& state) {
    std::vector<TextMesh*> meshes = MakeMeshes();
    std::vector<DrawItem> items;
    for (TextMesh* m : meshes)
        m->Submit(items);  // the first drawing is not part of the steady state
    for (auto _ : state) {
        items.clear();
        for (TextMesh* m : meshes)
            m->Submit(items);
        benchmark::DoNotOptimize(items.data());
    }
    Report(state);
    Runtime::ResetForTest();
}
BENCHMARK(BM_SubmitUnchangedText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
