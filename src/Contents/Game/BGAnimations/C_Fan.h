#pragma once
// The ceiling fan: turns its own object at a steady speed.
#include "Engine/Scene/Component.h"

class C_Fan : public Engine::Behaviour {
    COMPONENT_TYPE(C_Fan)
public:
    static constexpr float kSpeed = 300.0f;  // degrees per second

    void Update() override;
};
