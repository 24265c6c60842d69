/*
 * Enabling the object starts an endless routine that awaits a leg, a pause, the leg back and a
 * pause.
 */
#include "App/Demo/CurveMover.h"

#include "Engine/Core/Time.h"
#include "Engine/Scene/Transform.h"

namespace App {
using namespace Engine;

void CurveMover::OnEnable() {
    StartRoutine(IEMuve());
}

Routine CurveMover::IEMuve() {
    while (true) {
        co_await IELeg(m_from, m_to);
        co_await WaitSeconds{m_pause};
        co_await IELeg(m_to, m_from);
        co_await WaitSeconds{m_pause};
    }
}

Routine CurveMover::IELeg(Vector3 from, Vector3 to) {
    float t = 0;
    co_await NextFrame{};
    while (t < 1) {
        // The clamp makes the last step land exactly on 1, so the curve's end is applied.
        t = std::min(1.0f, t + m_speed * Time::deltaTime);
        transform()->SetLocalPosition(Vector3::LerpUnclamped(from, to, ac_muve.Evaluate(t)));
        co_await NextFrame{};
    }
    ++m_trips;
}

}  // namespace App
