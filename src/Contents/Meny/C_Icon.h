#pragma once
// A character's icon in the menu: it flies to its place along a rewritten two-key curve, plays idle
// animations when it has an animator, and a tap on it bounces it and seats its character in the salon.
#include <vector>

#include "Contents/Meny/EIconPosition.h"
#include "Engine/Core/AnimationCurve.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Routine.h"

namespace Engine {
class Animator;
}

class C_Icon : public Engine::Behaviour {
    COMPONENT_TYPE(C_Icon)
public:
    static constexpr float _SPEED_MUVE = 1.5f;

    int m_idPlayer = 0;
    Engine::Animator* ma_animator = nullptr;  // optional
    Engine::AnimationCurve ac_xMuve;
    std::vector<float> m_wait;  // after no animation, after "Idle_1", after "Idle_2"
    Engine::Transform* mt_trans = nullptr;
    float m_startPos = 0;
    EIconPosition me_iconPositionX = EIconPosition::_CENTER;
    EIconPosition me_iconPositionY = EIconPosition::_CENTER;

    void Bind(Engine::Fields& f) override;
    void OnMouseDown() override;

    void f_StartGame();
    void f_ActivIcon(float _xPos);
    void OnFaderChange();
    void OnFaderEnd();

    Engine::Routine IEActiv();
    Engine::Routine IEWait();
    Engine::Routine IEScaleButton();

private:
    Engine::Transform* Trans();
    float WaitOf(size_t index) const;

    Engine::RoutineHandle m_moveRoutine;
    Engine::RoutineHandle m_waitRoutine;
};
