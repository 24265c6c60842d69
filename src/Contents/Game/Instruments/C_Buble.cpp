#include "Contents/Game/Instruments/C_Buble.h"

#include <cmath>

#include "Contents/Game/Instruments/C_BubleController.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

using Engine::Time;

namespace {
constexpr float kPulseSpeed = 0.2f;
constexpr float kPulseLow = 0.95f;
constexpr float kPopSpeed = 1.5f;
constexpr float kFlightSpeed = 2.0f;  // units per second
constexpr float kFlightRate = 0.2f;   // of the flight per second
}  // namespace

void C_Buble::Scale(float s) {
    transform()->SetLocalScale({s, s, 1});
}

void C_Buble::SetColliderOn(bool on) {
    if (auto* collider = GetComponent<Engine::CircleCollider2D>()) {
        collider->SetEnabled(on);
    } else {
        WarnOnce("collider", Engine::Str("C_Buble on '", gameObject()->path(),
                                         "': no CircleCollider2D; nothing can pop it"));
    }
}

void C_Buble::f_Work() {
    StopAllRoutines();
    StartRoutine(IEWork());
}

void C_Buble::f_Shower() {
    SetColliderOn(false);
    StopAllRoutines();
    StartRoutine(IEWorkClear());
}

void C_Buble::f_Hairbray(Engine::Vector3 _pos) {
    // Points from the bubble to the dryer. With the dryer to the left, n is (-1, 0) and the angle
    // -90, which turns the up axis to the right.
    const Engine::Vector3 n = (_pos - transform()->position()).normalized();
    // Its up axis then points away from the dryer.
    transform()->SetAngle(std::atan2(n.x, -n.y) * 57.29578f);
    StopAllRoutines();
    StartRoutine(IEHairbray());
}

Engine::Routine C_Buble::IEWork() {
    // Each half covers 0.05 at 0.2 per second, so a full pulse takes about 0.5 s; the routine then
    // starts itself anew.
    float s = 1;
    while (s > kPulseLow) {
        s -= kPulseSpeed * Time::deltaTime;
        Scale(s);
        co_await Engine::NextFrame{};
    }
    s = kPulseLow;
    while (s < 1) {
        s += kPulseSpeed * Time::deltaTime;
        Scale(s);
        co_await Engine::NextFrame{};
    }
    StartRoutine(IEWork());
}

Engine::Routine C_Buble::IEWorkClear() {
    float s = 1;
    while (s > 0) {
        s -= kPopSpeed * Time::deltaTime;
        Scale(s);
        co_await Engine::NextFrame{};
    }
    // Comes before the hand-over, so the controller gets back a bubble that can be popped again.
    SetColliderOn(true);
    if (C_BubleController::mc_this) {
        C_BubleController::mc_this->f_DiactivBuble(this);
    } else {
        Engine::Debug::LogWarning("C_Buble: no bubble controller to take the popped bubble back");
    }
}

Engine::Routine C_Buble::IEHairbray() {
    float t = 0;
    while (t < 1) {
        // The flight lasts 1 / 0.2 = 5 s, about 10 units at kFlightSpeed.
        t += kFlightRate * Time::deltaTime;
        const float a = transform()->angle() * Engine::Mathf::Deg2Rad;
        transform()->Translate(Engine::Vector3{-std::sin(a), std::cos(a), 0} *
                               (kFlightSpeed * Time::deltaTime));
        co_await Engine::NextFrame{};
    }
}
