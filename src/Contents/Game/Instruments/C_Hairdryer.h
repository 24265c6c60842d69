#pragma once
// Hair-dryer: follows the finger and, inside its band over the head, blows on every strand of the seated
// character at once and blows the bubbles off one by one. It needs no trail.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine

class C_Hairdryer : public Engine::Behaviour {
    COMPONENT_TYPE(C_Hairdryer)
public:
    // The dryer blows only while -0.4 < y < 0.85; outside, emission and sound keep their state.
    static constexpr float kMinY = -0.4f;
    static constexpr float kMaxY = 0.85f;
    static constexpr int kWorkSound = 3;

    Engine::Transform* mt_transParticle = nullptr;  // the air stream
    Engine::ParticleSystem* mp_particle = nullptr;

    void Bind(Engine::Fields& f) override;
    void Update() override;
    // Switched off while blowing (a put-back tap, a table pan): the air and the sound stop as on release.
    void OnDisable() override;

private:
    void LetGo();
    bool m_held = false;
};
