#include "Contents/Player/C_Player.h"

#include <cmath>

#include "Contents/Mananger/C_Saund.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Scene/GameObject.h"

using Engine::Debug;
using Engine::Str;

void C_Player::Bind(Engine::Fields& f) {
    f("m_workAnimation", m_workAnimation);
    f("ma_anim", ma_anim);
    f("m_workTime", m_workTime);
    f("m_idAnimation", m_idAnimation);
    f("m_workInstrument", m_workInstrument);
}

void C_Player::OnDestroy() {
    if (mc_this == this) mc_this = nullptr;
}

bool C_Player::IsShown() const {
    return gameObject()->activeInHierarchy();
}

void C_Player::f_Init() {
    // The latest character to be initialised takes the slot over, which is why OnDestroy clears it
    // only if it still points to the character being destroyed.
    mc_this = this;
    // An Animator on this object wins over the bound one, which stays in use if there is none.
    if (Engine::Animator* own = GetComponent<Engine::Animator>()) ma_anim = own;
    m_workInstrument = false;
    f_RandomAnimation(0, 3);
}

void C_Player::f_Idle() {
    m_workInstrument = false;
    f_RandomAnimation(0, 3);
}

// A hidden character (during the photo, say) neither speaks nor moves.
void C_Player::f_WorkInstrument() {
    // The flag turns repeated calls into no-ops until f_Idle, f_Happy, f_Dressing or f_Finish
    // clears it; otherwise each held frame would restart the voice and the animation.
    if (!IsShown() || m_workInstrument) return;
    Voice(0, 5);
    f_RandomAnimation(3, 5);
    m_workInstrument = true;
}

void C_Player::f_Happy() {
    if (!IsShown()) return;
    Voice(5, 11);
    m_workInstrument = false;
    f_RandomAnimation(5, 8);
}

void C_Player::f_Dressing() {
    if (!IsShown()) return;
    Voice(5, 11);
    m_workInstrument = false;
    // The upper end is exclusive, so this range holds just id 8.
    f_RandomAnimation(8, 9);
}

void C_Player::f_Finish() {
    if (!IsShown()) return;
    Voice(5, 11);
    m_workInstrument = false;
    f_RandomAnimation(9, 10);
}

void C_Player::f_RandomAnimation(int _min, int _max) {
    if (!IsShown()) return;
    StopRoutine(m_workRoutine);
    m_workRoutine = {};
    int id = Engine::Random::Range(_min, _max);
    if (id < 0 || id >= kAnimationCount) {
        Debug::LogWarning(Str("C_Player on '", gameObject()->path(), "': no animation ", id, " (from ", _min,
                              " to ", _max, "); ignored"));
        return;
    }
    m_idAnimation = id;
    m_workTime = DurationOf(id);
    if (ma_anim) {
        // A trigger still waiting from the animation being cut would otherwise win if the controller
        // lists it first.
        for (const char* trigger : kTriggers)
            ma_anim->ResetTrigger(trigger);
        ma_anim->SetTrigger(kTriggers[id]);
    } else {
        WarnOnce("animator",
                 Str("C_Player on '", gameObject()->path(), "': no Animator; the character stays still"));
    }
    if (IsShown()) m_workRoutine = StartRoutine(IEWorkAnimation());
}

// With id 4 and the flag still set, the next draw is 3 or 4; after happy id 6 it is 0 to 2. The
// draw comes last because it replaces the routine held in m_workRoutine, which is this one.
Engine::Routine C_Player::IEWorkAnimation() {
    co_await Engine::WaitSeconds{m_workTime};
    if ((m_idAnimation == 3 || m_idAnimation == 4) && m_workInstrument)
        f_RandomAnimation(3, 5);
    else
        f_RandomAnimation(0, 3);
}

float C_Player::DurationOf(int id) {
    if (id < static_cast<int>(m_workAnimation.size())) {
        float seconds = m_workAnimation[id];
        if (std::isfinite(seconds) && seconds >= 0) return seconds;
    }
    WarnOnce("durations", Str("C_Player on '", gameObject()->path(), "': m_workAnimation has ",
                              m_workAnimation.size(), " durations, ", kAnimationCount,
                              " usable ones are needed; the defaults stand in for the missing or bad ones"));
    return kDurations[id];
}

void C_Player::Voice(int min, int max) {
    int id = Engine::Random::Range(min, max);
    if (C_Saund* saund = C_Saund::mc_this) {
        saund->f_PlayerSaund(id);
    } else {
        WarnOnce("saund", "C_Player: no C_Saund; the character's voice is silent");
    }
}
