#pragma once
// A game button: it slides in and out along its curves (time 0 hidden, 1 shown), bounces when pressed and
// then reports its action to the UI controller.
#include "Contents/UI/E_UIEnum.h"
#include "Engine/Core/AnimationCurve.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Routine.h"

class C_Buttons : public Engine::Behaviour {
    COMPONENT_TYPE(C_Buttons)
public:
    static constexpr float _SPEED_MUVE = 1.5f;

    E_UIEnum e_enum = E_UIEnum::Quit;
    Engine::Transform* mt_trans = nullptr;
    Engine::AnimationCurve ac_xMuve;
    Engine::AnimationCurve ac_yMuve;
    bool _activ = false;

    void Bind(Engine::Fields& f) override;
    void OnMouseDown() override;

    void f_ActivButtons();
    void f_DiactivButtons();

    Engine::Routine IEActiv();
    Engine::Routine IEDiactiv();
    Engine::Routine IEScaleButton();

private:
    Engine::Transform* Trans();
    void MoveTo(float t);
};
