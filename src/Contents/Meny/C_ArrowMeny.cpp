#include "Contents/Meny/C_ArrowMeny.h"

#include "Contents/Meny/C_Meny.h"
#include "Contents/Other/C_Variable.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Transform.h"

void C_ArrowMeny::Bind(Engine::Fields& f) {
    f("mt_transArrow", mt_transArrow);
    f("ac_xMuve", ac_xMuve);
    f("ac_xMuveWait", ac_xMuveWait);
    f("mt_trans", mt_trans);
    f("m_direction", m_direction);
}

Engine::Transform* C_ArrowMeny::Trans() {
    if (!mt_trans) mt_trans = transform();
    return mt_trans;
}

void C_ArrowMeny::SetX(float x) {
    Engine::Transform* t = Trans();
    const Engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({x, p.y, p.z});
}

void C_ArrowMeny::f_StartGame() {
    mt_trans = transform();
    SetX(ac_xMuve.Evaluate(0));
}

void C_ArrowMeny::f_ActivButton() {
    StopAllRoutines();
    StartRoutine(IEActiv());
}

void C_ArrowMeny::f_DiactivButton() {
    StopAllRoutines();
    StartRoutine(IEDiactiv());
}

void C_ArrowMeny::OnMouseDown() {
    if (C_Variable::Clik() && C_Meny::mc_this) C_Meny::mc_this->f_ActivIcon(m_direction);
}

Engine::Routine C_ArrowMeny::IEActiv() {
    float t = 0;
    for (;;) {
        t += 2 * Engine::Time::deltaTime;
        SetX(ac_xMuve.Evaluate(t));
        co_await Engine::NextFrame{};
        if (t >= 1) break;
    }
    StartRoutine(IEWait());
}

Engine::Routine C_ArrowMeny::IEWait() {
    float t = 0;
    for (;;) {
        t += 0.8f * Engine::Time::deltaTime;
        if (mt_transArrow) mt_transArrow->SetLocalPosition({ac_xMuveWait.Evaluate(t), 0, 0});
        co_await Engine::NextFrame{};
        if (t >= 1) break;
    }
    StartRoutine(IEWait());
}

Engine::Routine C_ArrowMeny::IEDiactiv() {
    float t = 1;
    for (;;) {
        t -= 2 * Engine::Time::deltaTime;
        SetX(ac_xMuve.Evaluate(t));
        co_await Engine::NextFrame{};
        if (t <= 0) break;
    }
    if (mt_transArrow) mt_transArrow->SetLocalPosition({0, 0, 0});
}
