#include "Contents/Meny/C_Icon.h"

#include "Contents/C_Fader.h"
#include "Contents/Mananger/C_GameMananger.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Mananger/SaundClips.h"
#include "Contents/Meny/C_Meny.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/Player/CharacterArt.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Transform.h"

void C_Icon::Bind(Engine::Fields& f) {
    f("m_idPlayer", m_idPlayer);
    f("ma_animator", ma_animator);
    f("ac_xMuve", ac_xMuve);
    f("m_wait", m_wait);
    f("mt_trans", mt_trans);
    f("m_startPos", m_startPos);
    f("me_iconPositionX", me_iconPositionX);
    f("me_iconPositionY", me_iconPositionY);
}

Engine::Transform* C_Icon::Trans() {
    if (!mt_trans) mt_trans = transform();
    return mt_trans;
}

float C_Icon::WaitOf(size_t index) const {
    // A short list waits a second rather than spinning every frame.
    return index < m_wait.size() ? m_wait[index] : 1.0f;
}

void C_Icon::f_StartGame() {
    mt_trans = transform();
    const Engine::Vector3 p = mt_trans->localPosition();
    mt_trans->SetLocalPosition({m_startPos, p.y, p.z});
}

void C_Icon::f_ActivIcon(float _xPos) {
    // Two movers would fight over the same x, so the running flight is stopped and the new one
    // starts from wherever the icon is now.
    if (m_moveRoutine) StopRoutine(m_moveRoutine);
    const float x = Trans()->localPosition().x;
    // MoveKey below needs keys 0 and 1, so a shorter curve is replaced first.
    if (ac_xMuve.length() < 2) ac_xMuve = Engine::AnimationCurve({{0, x}, {1, _xPos}});
    ac_xMuve.MoveKey(0, 0, x);
    ac_xMuve.MoveKey(1, 1, _xPos);
    m_moveRoutine = StartRoutine(IEActiv());
}

void C_Icon::OnMouseDown() {
    if (C_Variable::Clik()) StartRoutine(IEScaleButton());
}

void C_Icon::OnFaderChange() {
    // Set before the game manager is told, so that the menu already names this icon's character
    // when the manager acts.
    if (C_Meny::mc_this) C_Meny::mc_this->m_idPlayerActive = m_idPlayer;
    if (C_GameMananger::mc_this) C_GameMananger::mc_this->OnFaderChange();
}

void C_Icon::OnFaderEnd() {
    if (C_UIController::mc_this) C_UIController::mc_this->f_ActivButtonGame();
    C_Variable::SetClik(true);
}

Engine::Routine C_Icon::IEActiv() {
    if (ma_animator) {
        // IEWait has no end of its own; without this stop each new flight would add another idle
        // loop.
        if (m_waitRoutine) StopRoutine(m_waitRoutine);
        m_waitRoutine = StartRoutine(IEWait());
    }
    float t = 0;
    co_await Engine::NextFrame{};
    for (;;) {
        // At 1.5 per second the flight takes about 0.67 s. The position is written before the end
        // test, so the frame in which t passes 1 still moves the icon.
        t += _SPEED_MUVE * Engine::Time::deltaTime;
        Engine::Transform* trans = Trans();
        const Engine::Vector3 p = trans->localPosition();
        trans->SetLocalPosition({ac_xMuve.Evaluate(t), p.y, p.z});
        if (t >= 1) co_return;
        co_await Engine::NextFrame{};
    }
}

Engine::Routine C_Icon::IEWait() {
    for (;;) {
        const int r = Engine::Random::Range(0, 5);
        if (r == 4) {
            if (ma_animator) ma_animator->SetTrigger("Idle_2");
            co_await Engine::WaitSeconds{WaitOf(2)};
        } else if (r == 3) {
            if (ma_animator) ma_animator->SetTrigger("Idle_1");
            co_await Engine::WaitSeconds{WaitOf(1)};
        } else {
            co_await Engine::WaitSeconds{WaitOf(0)};
        }
    }
}

Engine::Routine C_Icon::IEScaleButton() {
    CharacterArt::Choose(m_idPlayer);  // its pieces decode while the icon bounces and the fade comes in
    if (C_Saund::mc_this) C_Saund::mc_this->f_Click(SaundClips::kUiButtonClick);
    C_Variable::SetClik(false);
    Engine::Transform* trans = Trans();
    float s = 1 - Engine::Time::deltaTime;
    trans->SetLocalScale({s, s, 1});
    co_await Engine::NextFrame{};
    // Down to 0.9, then back up to full size.
    while (s > 0.9f) {
        s -= Engine::Time::deltaTime;
        trans->SetLocalScale({s, s, 1});
        co_await Engine::NextFrame{};
    }
    while (s < 1) {
        s += Engine::Time::deltaTime;
        trans->SetLocalScale({s, s, 1});
        co_await Engine::NextFrame{};
    }
    if (C_Meny::mc_this) C_Meny::mc_this->f_DoneMeny();
    if (C_Fader::mc_this) C_Fader::mc_this->Show([this] { OnFaderChange(); }, [this] { OnFaderEnd(); });
}
