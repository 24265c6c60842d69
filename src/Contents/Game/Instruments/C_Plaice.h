#pragma once
// Curler: one per style. Follows the finger and gives its style to every strand its trail crosses.
#include "Contents/Game/Instruments/TrailInstrument.h"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine

class C_Plaice : public TrailInstrument {
    COMPONENT_TYPE(C_Plaice)
public:
    static constexpr int kPointLimit = 30;
    // Below this pointer y (over the table) the curler shows no steam and makes no sound.
    static constexpr float kMinY = -0.25f;
    static constexpr int kWorkSound = 7;

    Engine::ParticleSystem* mp_particle = nullptr;
    Engine::Transform* mt_trans = nullptr;  // the curler sprite
    int m_idPlase = 0;                      // the style it gives: 0 straight, 1 tight curls, 2 waves

    void Bind(Engine::Fields& f) override;
    void OnTriggerStay2D(Engine::Collider2D* other) override;

private:
    void Held() override;
    void LetGo() override;
};
