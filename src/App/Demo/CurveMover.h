#pragma once
// Moves its object from m_from to m_to along a curve, pauses, and goes back: a routine with frame steps
// and timed waits, as the game's animations are written.
#include "Engine/Core/AnimationCurve.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace App {

class CurveMover : public Engine::Behaviour {
    COMPONENT_TYPE(CurveMover)
public:
    Engine::Vector3 m_from{-0.5f, 0, 0};
    Engine::Vector3 m_to{0.5f, 0, 0};
    float m_speed = 1.0f;  // progress per second
    float m_pause = 0.5f;  // seconds at each end
    Engine::AnimationCurve ac_muve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    int m_trips = 0;  // finished legs, for the state dump

    void Bind(Engine::Fields& f) override {
        f("m_from", m_from);
        f("m_to", m_to);
        f("m_speed", m_speed);
        f("m_pause", m_pause);
        f("ac_muve", ac_muve);
        f("m_trips", m_trips);
    }
    void OnEnable() override;

private:
    Engine::Routine IEMuve();
    Engine::Routine IELeg(Engine::Vector3 from, Engine::Vector3 to);
};

}  // namespace App
