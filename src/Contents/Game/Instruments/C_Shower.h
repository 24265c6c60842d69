#pragma once
// The shower: its head follows the held finger with water running; above the middle of the screen its
// trigger pops the bubbles and wets the strands it touches.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {
class ParticleSystem;
}

class C_Shower : public Engine::Behaviour {
    COMPONENT_TYPE(C_Shower)
public:
    Engine::ParticleSystem* mg_particle = nullptr;  // the water
    Engine::Transform* mt_trans = nullptr;          // the shower head

    void Bind(Engine::Fields& f) override;
    void Update() override;
    void OnTriggerStay2D(Engine::Collider2D* other) override;
    // Switched off while held (a put-back tap, a table pan): the water and the sound stop and the head goes
    // back to its rest, as on release.
    void OnDisable() override;

private:
    void LetGo();
    bool m_held = false;
    Engine::Transform* Head();
    void MoveHead(float x, float y);
    void Water(bool on);
};
