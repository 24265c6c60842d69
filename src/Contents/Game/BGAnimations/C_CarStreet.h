#pragma once
// The car in the street outside: drives to a turn point, turns and drives back to a new one, its wheels
// spinning and its body bobbing on the bob curve.
#include "Engine/Core/AnimationCurve.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

class C_CarStreet : public Engine::Behaviour {
    COMPONENT_TYPE(C_CarStreet)
public:
    // New turn points are drawn from these ranges (local x) on the far side of the street.
    static constexpr float kRightTurnMin = 0.8f;
    static constexpr float kRightTurnMax = 1.2f;
    static constexpr float kLeftTurnMin = -1.2f;
    static constexpr float kLeftTurnMax = -0.8f;
    static constexpr float kWheelSpeed = -100.0f;  // degrees per second

    Engine::Transform* mt_trans = nullptr;  // the car
    Engine::Transform* mt_whell_0 = nullptr;
    Engine::Transform* mt_whell_1 = nullptr;
    Engine::Transform* mt_car = nullptr;  // the body, which bobs
    float m_speed = 0;
    Engine::AnimationCurve ac_muve;  // bob height over [0, 1]
    float m_time = 1;                // past the end, so the first frame starts the bob at 0
    float m_maxX = 0;                // local x at which the car turns
    bool m_left = false;

    void Bind(Engine::Fields& f) override;
    void Update() override;

private:
    void Drive(float dt);
};
