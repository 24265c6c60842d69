#pragma once
// The first state of a strand, taken at its first activation; every later visit resets the strand to it.
#include "Engine/Core/Math.h"

class C_Hair;

struct S_HairInfo {
    Engine::Vector2 m_scale{1, 1};        // strand local scale (x, y)
    Engine::Vector2 m_scaleParent{1, 1};  // pivot local scale (x, y)
    float m_zPos = 0;                     // pivot local z
    float m_rotate = 0;                   // pivot local angle, degrees
    int m_idHair = 0;
    int m_idPlaice = 0;
    int m_idColor = 0;

    // Copies the state of an activated strand (its transforms must be cached).
    void f_Init(const C_Hair& _hairs);
};
