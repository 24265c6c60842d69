#pragma once
// Scissors: held above the table line they follow the finger and every strand their trail crosses shortens
// while in contact, with clippings in the strand's colour.
#include "Contents/Game/Instruments/TrailInstrument.h"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine

class C_Scissors : public TrailInstrument {
    COMPONENT_TYPE(C_Scissors)
public:
    static constexpr int kPointLimit = 10;
    // Below this pointer y (over the table) the scissors neither move nor cut.
    static constexpr float kMinY = -0.3f;
    static constexpr int kWorkSound = 5;

    Engine::ParticleSystem* mp_particle = nullptr;  // the clippings
    Engine::Transform* mt_trans = nullptr;          // the scissors sprite
    Engine::Transform* mt_transParticle = nullptr;  // the clippings emitter

    void Bind(Engine::Fields& f) override;
    void OnTriggerStay2D(Engine::Collider2D* other) override;

private:
    void Held() override;
    void Released() override;
    void LetGo() override;
};
