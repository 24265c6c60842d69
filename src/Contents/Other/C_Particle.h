#pragma once
// The sparkle that follows the finger while it touches the screen and waits below the screen otherwise.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

class C_Particle : public Engine::Behaviour {
    COMPONENT_TYPE(C_Particle)
public:
    // Where the sparkle waits: below the bottom of the screen, out of sight.
    static constexpr float kRestX = 0.0f;
    static constexpr float kRestY = -3.0f;

    static inline C_Particle* mc_this = nullptr;
    Engine::Transform* mt_trans = nullptr;

    void Bind(Engine::Fields& f) override { f("mt_trans", mt_trans); }
    void OnDestroy() override;
    void Update() override;

    // At start and at every return to the menu.
    void f_Init();

private:
    void MoveTo(float x, float y);
};
