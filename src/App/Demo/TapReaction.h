#pragma once
// Answers a tap on its collider: fires an animator trigger and a burst of particles. Shows the pointer
// path from the screen through the cameras to a collider in the runtime demo.
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace App {

class TapReaction : public Engine::Behaviour {
    COMPONENT_TYPE(TapReaction)
public:
    Engine::Animator* ma_animator = nullptr;
    Engine::ParticleSystem* mp_burst = nullptr;
    std::string m_trigger = "Jump";
    int m_burstCount = 24;
    int m_taps = 0;  // for the state dump

    void Bind(Engine::Fields& f) override {
        f("ma_animator", ma_animator);
        f("mp_burst", mp_burst);
        f("m_trigger", m_trigger);
        f("m_burstCount", m_burstCount);
        f("m_taps", m_taps);
    }
    void OnMouseDown() override;
};

}  // namespace App
