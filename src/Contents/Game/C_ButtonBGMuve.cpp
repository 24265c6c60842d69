#include "Contents/Game/C_ButtonBGMuve.h"

#include "Contents/Game/C_MuveBG.h"
#include "Contents/Other/C_Variable.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

using Engine::Debug;
using Engine::Str;

void C_ButtonBGMuve::Bind(Engine::Fields& f) {
    f("mt_trans", mt_trans);
    f("mt_transArrow", mt_transArrow, Engine::kRequired);
    f("ac_muve", ac_muve);
    f("ac_wait", ac_wait);
    f("_activ", _activ);
    f("_direction", _direction);
}

Engine::Transform* C_ButtonBGMuve::Trans() {
    return mt_trans ? mt_trans : transform();
}

void C_ButtonBGMuve::Slide(float t) {
    m_slide = t;
    if (ac_muve.length() == 0)
        WarnOnce("ac_muve", Str("C_ButtonBGMuve on '", gameObject()->path(),
                                "': ac_muve has no keys; the arrow sits at x 0"));
    Engine::Transform* button = Trans();
    const Engine::Vector3 p = button->localPosition();
    button->SetLocalPosition({ac_muve.Evaluate(t), p.y, p.z});
}

void C_ButtonBGMuve::f_ActivButton() {
    // A repeated call must not restart the slide or the wiggle.
    if (_activ) return;
    // A slide-out still running would pull the arrow back and stop the wiggle's picture.
    StopAllRoutines();
    StartRoutine(IEActivButton());
    _activ = true;
}

void C_ButtonBGMuve::f_DiactivButton() {
    if (!_activ) return;
    // The wiggle, and a slide-in still running, which would otherwise start a wiggle on a hidden arrow.
    StopAllRoutines();
    StartRoutine(IEDiactivButton());
    _activ = false;
}

void C_ButtonBGMuve::OnMouseDown() {
    if (!C_Variable::mc_this || !C_Variable::mc_this->m_muveTable || !_activ) return;
    if (!C_MuveBG::mc_this) {
        Debug::LogWarning(Str("C_ButtonBGMuve on '", gameObject()->path(), "': no table pan; press ignored"));
        return;
    }
    C_MuveBG::mc_this->f_SetMuveBG(_direction);
}

Engine::Routine C_ButtonBGMuve::IEActivButton() {
    // m_sliding is cleared only when a slide finishes, so here it means that a slide-out was
    // stopped midway. One stopped at 0.4 carries on from 0.4; otherwise the slide starts at 0,
    // hidden.
    float t = m_sliding ? m_slide : 0;
    m_sliding = true;
    while (t < 1) {
        t += Engine::Time::deltaTime;
        Slide(t);
        co_await Engine::NextFrame{};
    }
    m_sliding = false;
    StartRoutine(IEWait());
}

Engine::Routine C_ButtonBGMuve::IEWait() {
    // Without its picture (reported by the loader) the arrow keeps time but does not wiggle.
    float t = 0;
    while (t < 1) {
        t += 0.8f * Engine::Time::deltaTime;
        if (mt_transArrow) mt_transArrow->SetLocalPosition({ac_wait.Evaluate(t), 0, 0});
        co_await Engine::NextFrame{};
    }
    StartRoutine(IEWait());
}

Engine::Routine C_ButtonBGMuve::IEDiactivButton() {
    // The mirror of the slide-in: a fully shown arrow starts at 1, an interrupted one where it
    // stopped.
    float t = m_sliding ? m_slide : 1;
    m_sliding = true;
    while (t > 0) {
        t -= Engine::Time::deltaTime;
        Slide(t);
        co_await Engine::NextFrame{};
    }
    m_sliding = false;
    // The wiggle may have been cut off at any offset, so the picture is centred once the button
    // has slid out, ready for the next showing.
    if (mt_transArrow) mt_transArrow->SetLocalPosition({0, 0, 0});
}
