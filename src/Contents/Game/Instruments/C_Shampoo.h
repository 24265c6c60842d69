#pragma once
// The shampoo: while the finger is held over hair it places one foam bubble under the finger every frame.
#include "Engine/Core/Math.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

class C_Shampoo : public Engine::Behaviour {
    COMPONENT_TYPE(C_Shampoo)
public:
    Engine::RaycastHit2D r_hit;  // the last ray, kept between frames

    void Update() override;
    void f_Ray(Engine::Vector2 _pos);
    // Switched off while held (a put-back tap, a table pan): the lather sound stops as on release.
    void OnDisable() override;

private:
    bool m_held = false;
};
