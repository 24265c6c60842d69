#pragma once
// A pan arrow of the salon table: it slides in and wiggles while shown, slides out at the end pages, and a
// press (OnMouseDown) steps the table one page in its direction while the table may pan. Each slide
// replaces the one still running; a slide cut short turns back from where it was.
#include "Engine/Core/AnimationCurve.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Routine.h"

class C_ButtonBGMuve : public Engine::Behaviour {
    COMPONENT_TYPE(C_ButtonBGMuve)
public:
    Engine::Transform* mt_trans = nullptr;       // the button; its own transform when not set
    Engine::Transform* mt_transArrow = nullptr;  // the picture inside it, which wiggles
    Engine::AnimationCurve ac_muve;              // the button's local x over [0, 1]: 0 hidden, 1 shown
    Engine::AnimationCurve ac_wait;              // the picture's x offset over one wiggle
    bool _activ = false;                         // shown or sliding in
    int _direction = 1;                          // the page step it asks for: +1 back, -1 forward

    void Bind(Engine::Fields& f) override;
    void OnMouseDown() override;

    void f_ActivButton();
    void f_DiactivButton();

    Engine::Routine IEActivButton();
    Engine::Routine IEWait();
    Engine::Routine IEDiactivButton();

private:
    Engine::Transform* Trans();
    void Slide(float t);

    // Progress of a slide cut short by the opposite one, which carries on from there instead of jumping.
    float m_slide = 0;
    bool m_sliding = false;
};
