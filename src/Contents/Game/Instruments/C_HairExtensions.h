#pragma once
// Extension tool: its emitter follows the finger in front of everything, and every strand its trail crosses
// grows while the finger stays above the table line.
#include "Contents/Game/Instruments/TrailInstrument.h"

namespace Engine {
class ParticleSystem;
class Transform;
}  // namespace Engine

class C_HairExtensions : public TrailInstrument {
    COMPONENT_TYPE(C_HairExtensions)
public:
    static constexpr int kPointLimit = 20;
    // At or below this y the tool shows and sounds nothing, and its contacts do nothing.
    static constexpr float kMinY = -0.25f;
    // The emitter's depth while working: in front of the hair.
    static constexpr float kZ = -1.0f;
    static constexpr int kWorkSound = 6;

    Engine::ParticleSystem* mp_particle = nullptr;
    Engine::Transform* mt_transParticle = nullptr;

    void Bind(Engine::Fields& f) override;
    void OnTriggerStay2D(Engine::Collider2D* other) override;

private:
    void Pressed() override;
    void Held() override;
    void Released() override;
    void LetGo() override;
};
