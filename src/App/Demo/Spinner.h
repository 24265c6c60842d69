#pragma once
// Turns its object at a steady speed: the runtime demo's simplest moving part.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace App {

class Spinner : public Engine::Behaviour {
    COMPONENT_TYPE(Spinner)
public:
    float m_degreesPerSecond = 90.0f;
    void Bind(Engine::Fields& f) override { f("m_degreesPerSecond", m_degreesPerSecond); }
    void Update() override;
};

}  // namespace App
