// One contact pass as an instrument sees it: a 30-point trail over a head of 60 strand boxes (each under a
// turned pivot, as the hair is built) and 40 bubble circles. Compare the us/step figures against 100 us.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/EdgeCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {
// Counts contact calls, so the figures include delivering them.
class Counter : public Behaviour {
    COMPONENT_TYPE(Counter)
public:
    int calls = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++calls; }
    void OnTriggerStay2D(Collider2D*) override { ++calls; }
    void OnTriggerExit2D(Collider2D*) override { ++calls; }
};

GameObject* Child(GameObject* parent, const char* name, Vector3 position, float angle = 0) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetParent(parent->transform(), false);
    o->transform()->SetLocalPosition(position);
    o->transform()->SetLocalAngle(angle);
    return o;
}

// Character -> hair group -> pivot -> strand, strands fanned over the top of the head.
void BuildHead() {
    GameObject* character = GameObject::Create("Character");
    GameObject* hair = Child(character, "Hair", {0, 0.3f});
    for (int i = 0; i < 60; ++i) {
        float t = static_cast<float>(i) / 59.0f;
        float angle = -80.0f + 160.0f * t;
        float a = (90.0f + angle) * Mathf::Deg2Rad;
        GameObject* pivot = Child(hair, "Pivot", {0.45f * std::cos(a), 0.45f * std::sin(a)}, angle);
        GameObject* strand = Child(pivot, "Strand", {0, 0.15f});
        strand->SetTag("Hair");
        strand->transform()->SetLocalScale({1, 1.0f + 0.5f * t, 1});
        strand->AddComponent<Counter>();
        auto* box = strand->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {0.05f, 0.3f};
    }
    for (int i = 0; i < 40; ++i) {
        GameObject* bubble = Child(hair, "Buble", {-0.6f + 0.03f * i, 0.1f * std::sin(0.7f * i)});
        bubble->SetTag("Buble");
        bubble->AddComponent<Counter>();
        bubble->AddComponent<CircleCollider2D>()->radius = 0.05f;
    }
}

EdgeCollider2D* BuildTrail() {
    GameObject* tool = GameObject::Create("Scissors");
    tool->AddComponent<Rigidbody2D>();
    tool->AddComponent<Counter>();
    auto* edge = tool->AddComponent<EdgeCollider2D>();
    edge->isTrigger = true;
    return edge;
}

// A finger stroke through the hair, shifted along x by `shift`.
std::vector<Vector2> Stroke(float shift) {
    std::vector<Vector2> points;
    for (int i = 0; i < 30; ++i) {
        float t = static_cast<float>(i) / 29.0f;
        points.push_back({-0.7f + 1.4f * t + shift, 0.5f + 0.25f * std::sin(6.0f * t)});
    }
    return points;
}

// The trail held still: every pair stays.
void BM_StillTrailStep(benchmark::State& state) {
    Runtime::ResetForTest();
    Runtime::Start({});
    Debug::SetLevel(LogLevel::Warning);
    BuildHead();
    EdgeCollider2D* trail = BuildTrail();
    trail->SetPoints(Stroke(0));
    Physics2D::Step();
    for (auto _ : state)
        Physics2D::Step();
    state.counters["contacts"] = static_cast<double>(Physics2D::contactCount());
    Runtime::ResetForTest();
}
BENCHMARK(BM_StillTrailStep)->Unit(benchmark::kMicrosecond);

// The trail replaced before every step, as instruments do each frame: enters and exits come and go.
void BM_MovingTrailStep(benchmark::State& state) {
    Runtime::ResetForTest();
    Runtime::Start({});
    Debug::SetLevel(LogLevel::Warning);
    BuildHead();
    EdgeCollider2D* trail = BuildTrail();
    std::vector<std::vector<Vector2>> strokes;
    for (int k = 0; k < 16; ++k)
        strokes.push_back(Stroke(0.05f * static_cast<float>(k - 8)));
    size_t k = 0;
    for (auto _ : state) {
        trail->SetPoints(strokes[k++ % strokes.size()]);
        Physics2D::Step();
    }
    state.counters["contacts"] = static_cast<double>(Physics2D::contactCount());
    Runtime::ResetForTest();
}
BENCHMARK(BM_MovingTrailStep)->Unit(benchmark::kMicrosecond);

// The shampoo's per-frame question: which collider is under the finger.
void BM_OverlapPoint(benchmark::State& state) {
    Runtime::ResetForTest();
    Runtime::Start({});
    Debug::SetLevel(LogLevel::Warning);
    BuildHead();
    BuildTrail()->SetPoints(Stroke(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics2D::OverlapPoint({0.1f, 0.8f}));
    Runtime::ResetForTest();
}
BENCHMARK(BM_OverlapPoint)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
