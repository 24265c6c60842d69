#pragma once
// A page arrow of the menu: it slides in and wiggles while shown, and a tap steps the page.
#include "Engine/Core/AnimationCurve.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Routine.h"

class C_ArrowMeny : public Engine::Behaviour {
    COMPONENT_TYPE(C_ArrowMeny)
public:
    Engine::Transform* mt_transArrow = nullptr;  // the picture that wiggles
    Engine::AnimationCurve ac_xMuve;
    Engine::AnimationCurve ac_xMuveWait;
    Engine::Transform* mt_trans = nullptr;
    int m_direction = 1;

    void Bind(Engine::Fields& f) override;
    void OnMouseDown() override;

    void f_StartGame();
    void f_ActivButton();
    void f_DiactivButton();

    Engine::Routine IEActiv();
    Engine::Routine IEWait();
    Engine::Routine IEDiactiv();

private:
    Engine::Transform* Trans();
    void SetX(float x);
};
