#pragma once
// Clouds drifting left across the window, each coming back in on the right once it has left.
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

class C_Cloud : public Engine::Behaviour {
    COMPONENT_TYPE(C_Cloud)
public:
    static constexpr float kSpeed = 0.1f;  // world units per second
    static constexpr float kLeftEdge = -0.9f;
    static constexpr float kRightEdge = 0.9f;

    std::vector<Engine::Transform*> mt_cloud;

    void Bind(Engine::Fields& f) override { f("mt_cloud", mt_cloud); }
    void Update() override;
};
