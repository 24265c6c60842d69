// Software drawing of one 1280x720 frame: 500 sprites of a few textures with soft (blended) edges at
// random places, turned at random or upright, through one camera. Compare ms/frame against 8 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {
constexpr int kSprites = 500;
constexpr float kPixelsPerUnit = 360;  // one texel a pixel on a 720-pixel-high screen

// A round blob with an antialiased rim, so that every sprite blends.
Texture2D* Blob(int side, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            float dx = x + 0.5f - side / 2.0f, dy = y + 0.5f - side / 2.0f;
            float edge = side / 2.0f - std::sqrt(dx * dx + dy * dy);
            px.insert(px.end(), {r, g, b, static_cast<uint8_t>(std::clamp(edge, 0.0f, 1.0f) * 255)});
        }
    return Texture2D::Create(side, side, std::move(px));
}

void Scene(bool turned) {
    Runtime::ResetForTest();
    RuntimeSettings settings;
    settings.drawing = RuntimeSettings::Drawing::Headless;
    Runtime::Start(settings);
    Debug::SetLevel(LogLevel::Warning);
    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    const std::vector<Sprite*> sprites = {
        Sprite::Create(Blob(32, 230, 80, 90), {0, 0, 32, 32}, {0.5f, 0.5f}, kPixelsPerUnit),
        Sprite::Create(Blob(48, 90, 200, 120), {0, 0, 48, 48}, {0.5f, 0.5f}, kPixelsPerUnit),
        Sprite::Create(Blob(64, 80, 120, 230), {0, 0, 64, 64}, {0.5f, 0.5f}, kPixelsPerUnit),
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-1.7f, 1.7f), y(-0.95f, 0.95f), angle(0, 360), z(0, 5);
    for (int i = 0; i < kSprites; ++i) {
        GameObject* o = GameObject::Create("Sprite");
        o->transform()->SetLocalPosition({x(random), y(random), z(random)});
        if (turned) o->transform()->SetLocalAngle(angle(random));
        o->AddComponent<SpriteRenderer>()->sprite = sprites[i % sprites.size()];
    }
}

void BM_SoftwareFrame(benchmark::State& state) {
    Scene(state.range(0) != 0);
    for (auto _ : state) {
        RenderPass::RenderAll();
        benchmark::ClobberMemory();
    }
    Runtime::ResetForTest();
}
BENCHMARK(BM_SoftwareFrame)->ArgName("turned")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
