#pragma once
// Fish swimming to and fro in the aquarium, each at its own speed, redrawn at every turn.
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

class C_Akvarium : public Engine::Behaviour {
    COMPONENT_TYPE(C_Akvarium)
public:
    // Turn points (local x) and the range new speeds are drawn from (world units per second).
    static constexpr float kRightTurn = 0.24f;
    static constexpr float kLeftTurn = -0.22f;
    static constexpr float kMinSpeed = 0.02f;
    static constexpr float kMaxSpeed = 0.1f;
    // For fish the editor gave no speed.
    static constexpr float kMissingSpeed = 0.05f;

    std::vector<Engine::Transform*> mt_fish;
    std::vector<float> m_speed;  // one per fish

    void Bind(Engine::Fields& f) override {
        f("mt_fish", mt_fish, Engine::kRequired);
        f("m_speed", m_speed);
    }
    void Update() override;
};
