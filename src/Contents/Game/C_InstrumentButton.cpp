#include "Contents/Game/C_InstrumentButton.h"

#include "Contents/Game/C_InstrumentController.h"
#include "Contents/Other/C_Variable.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

using Engine::Debug;
using Engine::Str;
using Engine::Time;

void C_InstrumentButton::Bind(Engine::Fields& f) {
    f("mt_transShadow", mt_transShadow, Engine::kRequired);
    f("mt_tarns", mt_tarns);
    f("mt_glare", mt_glare, Engine::kRequired);
    f("_work", _work);
    f("m_idInstrumet", m_idInstrumet);
}

Engine::Transform* C_InstrumentButton::Icon() {
    // Without its own picture transform the icon lifts the object it sits on.
    return mt_tarns ? mt_tarns : transform();
}

C_Variable* C_InstrumentButton::Curves() {
    if (!C_Variable::mc_this)
        WarnOnce("curves", Str("C_InstrumentButton on '", gameObject()->path(),
                               "': no C_Variable with the instrument curves; the icon stays where it is"));
    return C_Variable::mc_this;
}

void C_InstrumentButton::Pose(float y, float shadow) {
    Engine::Transform* icon = Icon();
    const Engine::Vector3 p = icon->localPosition();
    icon->SetLocalPosition({p.x, y, p.z});
    if (mt_transShadow) mt_transShadow->SetLocalScale({shadow, shadow, 1});
}

void C_InstrumentButton::f_Init() {
    StopRoutine(m_workRoutine);
    // A return still running would lift the icon again after this reset.
    StopRoutine(m_doneRoutine);
    m_workRoutine = m_doneRoutine = {};
    Pose(0, 1);
    _work = false;
}

void C_InstrumentButton::OnMouseUp() {
    if (!C_Variable::mc_this || !C_Variable::mc_this->m_muveTable) return;
    C_InstrumentController* tray = C_InstrumentController::mc_this;
    if (!tray) {
        Debug::LogWarning(
            Str("C_InstrumentButton on '", gameObject()->path(), "': no tray controller; tap ignored"));
        return;
    }
    // _work stays true while the icon sinks, so a tap during the return is a put-back and not a
    // new pick.
    if (_work) {
        tray->f_ChoiseInstrument(C_InstrumentController::kNoInstrument, nullptr);
        return;
    }
    // The controller goes first because it may call f_DoneWork on this same icon, still remembered
    // after a table pan. The lines below then cancel the sparkle and the return which that call
    // started.
    tray->f_ChoiseInstrument(m_idInstrumet, this);
    f_Wait(false);
    // The icon cannot sink and rise at once: a return left over from a table pan gives way.
    StopRoutine(m_doneRoutine);
    m_doneRoutine = {};
    StopRoutine(m_workRoutine);
    m_workRoutine = StartRoutine(IEWork());
    _work = true;
}

void C_InstrumentButton::f_DoneWork() {
    StopRoutine(m_workRoutine);
    m_workRoutine = {};
    f_Wait(true);
    StopRoutine(m_doneRoutine);
    m_doneRoutine = StartRoutine(IEDoneWork());
}

void C_InstrumentButton::f_Wait(bool _wait) {
    StopRoutine(m_waitRoutine);
    m_waitRoutine = {};
    if (!mt_glare) return;  // no sparkle; the loader reports the unset field
    if (_wait) m_waitRoutine = StartRoutine(IEWait(mt_glare, [this] { f_Wait(true); }));
    mt_glare->gameObject()->SetActive(_wait);
    mt_glare->SetLocalScale({0, 0, 1});
}

Engine::Routine C_InstrumentButton::IEWork() {
    float t = 0;
    bool rising = true;
    for (;;) {
        const float dt = Time::deltaTime;
        if (rising) {
            // t climbs by one per second, turns at the top and falls at the same rate, so a bob
            // takes about two seconds. The turn counts from 1, not from the overshoot: with dt 0.1
            // the first step down is 0.9.
            if (t >= 1) {
                if (C_Variable* v = Curves()) v->f_SetMuve();
                t = 1 - dt;
                rising = false;
            } else {
                t += dt;
            }
        } else if (t > 0) {
            t -= dt;
        } else {
            // Each bob starts from the keys the first rise left behind.
            m_workRoutine = StartRoutine(IEWork());
            co_return;
        }
        if (C_Variable* v = Curves()) Pose(v->f_MuveInstrument(t), v->f_Shadow(t));
        co_await Engine::NextFrame{};
    }
}

Engine::Routine C_InstrumentButton::IEDoneWork() {
    Engine::Transform* icon = Icon();
    // The return starts from the height and shadow at which the bob was stopped, so the icon does
    // not jump.
    const float shadow = mt_transShadow ? mt_transShadow->localScale().x : 1;
    if (C_Variable* v = Curves()) v->f_SetReturnInstrument(icon->localPosition().y, shadow);
    float t = 0;
    while (t < 1) {
        // Two units per second make the return last half a second; Pose(0, 1) after the loop sets
        // the exact rest values.
        t += 2 * Time::deltaTime;
        if (C_Variable* v = Curves()) Pose(v->f_ReturnInstrument(t), v->f_ReturnShadow(t));
        co_await Engine::NextFrame{};
    }
    Pose(0, 1);
    _work = false;
}

Engine::Routine C_InstrumentButton::IEWait(Engine::Transform* _glare, std::function<void()> _restart) {
    if (!_glare) co_return;
    co_await Engine::WaitSeconds{Engine::Random::Range(1.0f, 10.0f)};
    float s = _glare->localScale().x;
    while (s < 1) {
        s += Time::deltaTime;
        _glare->SetLocalScale({s, s, 1});
        co_await Engine::NextFrame{};
    }
    float k = static_cast<float>(Engine::Random::Range(1, 5));
    const int coin = Engine::Random::Range(0, 2);
    int v = Engine::Random::Range(100, 200);
    // A second draw gives the other direction, so spins too slow to notice do not occur. A speed
    // of 150 over k = 3 seconds turns the sparkle by about 450.
    if (coin == 0) v = Engine::Random::Range(-200, -100);
    while (k > 0) {
        k -= Time::deltaTime;
        _glare->SetLocalAngle(_glare->localAngle() + static_cast<float>(v) * Time::deltaTime);
        co_await Engine::NextFrame{};
    }
    s = _glare->localScale().x;
    while (s > 0) {
        s -= Time::deltaTime;
        _glare->SetLocalScale({s, s, 1});
        co_await Engine::NextFrame{};
    }
    // Has to stay the last step: the host's f_Wait stops this routine by its handle and starts the
    // next one.
    if (_restart) _restart();
}
