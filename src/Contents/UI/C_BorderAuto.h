#pragma once
// An anchor pinned to the left or right screen edge, so the game buttons hug the edges on any aspect.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

class C_BorderAuto : public Engine::Behaviour {
    COMPONENT_TYPE(C_BorderAuto)
public:
    static constexpr int _LEFT = 3;
    static constexpr int _RIGHT = 5;

    int me_position = 0;  // 3 left edge, 5 right edge, anything else stays

    void Bind(Engine::Fields& f) override { f("me_position", me_position); }
    void f_Start();
};
