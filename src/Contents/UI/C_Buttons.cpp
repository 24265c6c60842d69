/*
 * Drives a button with coroutines: two slide it by running curve time between 0 and 1, and one
 * bounces it after a press and then reports e_enum to C_UIController. _activ holds the side last
 * asked for, not the one reached, and turns repeated requests into no-ops. Each slide request
 * first stops all routines, so two slides never fight over the position; a bounce still running is
 * cut as well, together with its report.
 */
#include "Contents/UI/C_Buttons.h"

#include <algorithm>

#include "Contents/Mananger/C_Saund.h"
#include "Contents/Mananger/SaundClips.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

void C_Buttons::Bind(Engine::Fields& f) {
    f("e_enum", e_enum);
    f("mt_trans", mt_trans);
    f("ac_xMuve", ac_xMuve);
    f("ac_yMuve", ac_yMuve);
    f("_activ", _activ);
}

Engine::Transform* C_Buttons::Trans() {
    return mt_trans ? mt_trans : transform();
}

void C_Buttons::MoveTo(float t) {
    Engine::Transform* trans = Trans();
    // The curves own x and y; z is carried over so that sliding doesn't change the depth.
    trans->SetLocalPosition({ac_xMuve.Evaluate(t), ac_yMuve.Evaluate(t), trans->localPosition().z});
}

void C_Buttons::f_ActivButtons() {
    if (_activ) return;
    StopAllRoutines();
    StartRoutine(IEActiv());
    _activ = true;
}

void C_Buttons::f_DiactivButtons() {
    if (!_activ) return;
    StopAllRoutines();
    StartRoutine(IEDiactiv());
    _activ = false;
}

void C_Buttons::OnMouseDown() {
    if (C_Variable::Clik()) StartRoutine(IEScaleButton());
}

Engine::Routine C_Buttons::IEActiv() {
    float t = 0;
    co_await Engine::NextFrame{};
    for (;;) {
        // At 1.5 per second a slide takes about 0.67 seconds. The move comes before the end test,
        // so the last step uses a t of 1 or slightly more.
        t += _SPEED_MUVE * Engine::Time::deltaTime;
        MoveTo(t);
        if (t >= 1) co_return;
        co_await Engine::NextFrame{};
    }
}

Engine::Routine C_Buttons::IEDiactiv() {
    float t = 1;
    // A button that is not on screen goes straight to its hidden place.
    if (!gameObject()->activeInHierarchy()) {
        MoveTo(0);
        co_return;
    }
    co_await Engine::NextFrame{};
    for (;;) {
        t -= _SPEED_MUVE * Engine::Time::deltaTime;
        // The closing step is taken at exactly 0, so an overshoot below zero never reaches the
        // curves.
        if (t <= 0 || !gameObject()->activeInHierarchy()) {
            MoveTo(0);
            co_return;
        }
        MoveTo(t);
        co_await Engine::NextFrame{};
    }
}

Engine::Routine C_Buttons::IEScaleButton() {
    if (C_Saund::mc_this) C_Saund::mc_this->f_Click(SaundClips::kUiButtonClick);
    Engine::Transform* trans = Trans();
    float s = 1;
    auto scale = [trans](float v) { trans->SetLocalScale({v, v, 1}); };
    co_await Engine::NextFrame{};
    while (s > 0.9f) {
        // The clamp lands on the very value the loop tests. Scale changes by one unit per second,
        // so going down to 0.9, up to 1.1 and back takes roughly 0.4 seconds, and the action waits
        // that long.
        s = std::max(0.9f, s - Engine::Time::deltaTime);
        scale(s);
        co_await Engine::NextFrame{};
    }
    while (s < 1.1f) {
        s = std::min(1.1f, s + Engine::Time::deltaTime);
        scale(s);
        co_await Engine::NextFrame{};
    }
    for (;;) {
        s -= Engine::Time::deltaTime;
        if (s <= 1) break;
        scale(s);
        co_await Engine::NextFrame{};
    }
    scale(s);
    if (C_UIController::mc_this) C_UIController::mc_this->f_ClikButton(e_enum);
}
