#pragma once
// Colour spray: one per colour. Follows the finger and gives its colour to every strand its trail crosses,
// also while the finger is over the table, where it shows no spray and makes no sound.
#include "Contents/Game/Instruments/TrailInstrument.h"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine

class C_HairColor : public TrailInstrument {
    COMPONENT_TYPE(C_HairColor)
public:
    static constexpr int kPointLimit = 30;
    // Below this pointer y (over the table) the spray shows nothing and makes no sound.
    static constexpr float kMinY = -0.25f;
    static constexpr int kWorkSound = 6;

    Engine::ParticleSystem* mp_particle = nullptr;
    Engine::Transform* mt_trans = nullptr;  // the spray sprite
    int m_idColor = 0;                      // the colour it gives, 0-7

    void Bind(Engine::Fields& f) override;
    void OnTriggerStay2D(Engine::Collider2D* other) override;

private:
    void Pressed() override;
    void Held() override;
    void Released() override;
    void LetGo() override;
};
