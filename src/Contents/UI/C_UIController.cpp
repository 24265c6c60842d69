#include "Contents/UI/C_UIController.h"

#include "Contents/C_Fader.h"
#include "Contents/Game/C_Photo.h"
#include "Contents/Mananger/C_GameMananger.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Other/C_Variable.h"
#include "Engine/Core/Log.h"
#include "Engine/Scene/GameObject.h"
#include "SDK/MirtCenter.h"
#include "SDK/VuviZaz.h"

void C_UIController::Bind(Engine::Fields& f) {
    f("c_buttons", c_buttons);
    f("c_border", c_border);
    f("m_isClickActive", m_isClickActive);
}

void C_UIController::OnDestroy() {
    if (mc_this == this) mc_this = nullptr;
}

// Empty entries are dropped here, so callers may dereference what they get; an action without
// buttons gives an empty list and their loops do nothing.
std::vector<C_Buttons*> C_UIController::ButtonsOf(E_UIEnum e) const {
    std::vector<C_Buttons*> found;
    for (C_Buttons* b : c_buttons)
        if (b && b->e_enum == e) found.push_back(b);
    return found;
}

void C_UIController::f_Init() {
    if (!mc_this) mc_this = this;
    for (C_BorderAuto* border : c_border)
        if (border) border->f_Start();
    ButtonMenuShow();
}

void C_UIController::ButtonMenuShow() {
    for (E_UIEnum e : {E_UIEnum::Quit, E_UIEnum::Setting})
        for (C_Buttons* b : ButtonsOf(e))
            b->gameObject()->SetActive(true);
    Mirt::IVuviZaz* ads = Mirt::VuviZaz::This();
    if (ads && ads->eStoreType() == Mirt::EStoreType::_APPLE) return;
    if (m_gameTopWait) StopRoutine(m_gameTopWait);
    m_gameTopWait = StartRoutine(IEShowGameTopAfterFade());
}

Engine::Routine C_UIController::IEShowGameTopAfterFade() {
    // The fade that brings the menu in may be started later in the same frame (the menu's own start).
    do {
        co_await Engine::NextFrame{};
    } while (C_Fader::mc_this && C_Fader::mc_this->gameObject()->activeSelf());
    m_gameTopWait = {};
    ShowGameTop({});
}

void C_UIController::ButtonMenuHide() {
    for (E_UIEnum e : {E_UIEnum::Quit, E_UIEnum::Setting})
        for (C_Buttons* b : ButtonsOf(e))
            b->gameObject()->SetActive(false);
    HideGameTop();
}

void C_UIController::HideGameTop() {
    if (m_gameTopWait) {
        StopRoutine(m_gameTopWait);
        m_gameTopWait = {};
    }
    if (Mirt::IVuviZaz* ads = Mirt::VuviZaz::This()) ads->GameTopHide();
}

void C_UIController::f_ActivButtonGame() {
    // Repeating the call is harmless, since f_ActivButtons returns at once when _activ is set.
    for (E_UIEnum e : {E_UIEnum::Home, E_UIEnum::Photo})
        for (C_Buttons* b : ButtonsOf(e))
            b->f_ActivButtons();
}

void C_UIController::f_DiactivButtonGame() {
    for (E_UIEnum e : {E_UIEnum::Home, E_UIEnum::Photo})
        for (C_Buttons* b : ButtonsOf(e))
            b->f_DiactivButtons();
}

void C_UIController::ShowGameTop(std::function<void()>) {
    Mirt::IVuviZaz* ads = Mirt::VuviZaz::This();
    if (!ads) return;
    // Input is held while an SDK surface opened from the bar covers the game, and let go when it is gone;
    // the game's own gate is left as the game set it.
    ads->GameTopShow([](bool isBeforeShowing) { C_Variable::SetSdkHold(isBeforeShowing); }, {});
}

void C_UIController::f_ClikButton(E_UIEnum e_enum) {
    // A second gate besides the click lock: it is checked when the bounce ends, not when the
    // button is pressed.
    if (!m_isClickActive) return;
    switch (e_enum) {
        case E_UIEnum::Quit: {
            C_Variable::SetClik(false);
            Mirt::IMirtCenterExtra* center = Mirt::MirtCenter::Instance();
            if (!center) {
                // No callback will come without the facade, so the lock taken above has to be
                // released here, or the buttons would stay dead.
                Engine::Debug::LogWarning("C_UIController: no SDK facade; Quit does nothing");
                C_Variable::SetClik(true);
                return;
            }
            center->AppQuitTry([](Mirt::EButtonResponse response) {
                if (response == Mirt::EButtonResponse::_YES)
                    if (Mirt::IMirtCenter* sdk = Mirt::MirtCenter::This()) sdk->AppQuit();
                // Released whatever the answer was, because the game goes on after a refusal.
                C_Variable::SetClik(true);
            });
            break;
        }
        case E_UIEnum::Setting: {
            C_Variable::SetClik(false);
            Mirt::IMirtCenter* center = Mirt::MirtCenter::This();
            if (!center) {
                Engine::Debug::LogWarning("C_UIController: no SDK facade; Setting does nothing");
                C_Variable::SetClik(true);
                return;
            }
            center->ShowSetting(
                [](bool isShowing) {
                    // Looked up when the callback runs, as the sound object may have changed since
                    // the press. On closing, UpdateChange comes before SetPauseOff and so runs
                    // while the pause is still on.
                    C_Saund* saund = C_Saund::mc_this;
                    if (!saund) return;
                    if (isShowing) {
                        saund->SetPauseOn();
                    } else {
                        saund->UpdateChange();
                        saund->SetPauseOff();
                    }
                },
                [] { C_Variable::SetClik(true); });
            break;
        }
        case E_UIEnum::Home:
            // The callback captures this, so the controller has to outlive the fade up to that
            // call. Without a fader, Home does nothing.
            if (C_Fader::mc_this) C_Fader::mc_this->Show([this] { OnFaderChange(); }, {});
            break;
        case E_UIEnum::Photo:
            if (C_Photo::mc_this)
                C_Photo::mc_this->f_Photo();
            else
                Engine::Debug::LogWarning(
                    "C_UIController: this scene has no photo; the Photo button does nothing");
            break;
    }
}

// Reached through the fader's callback, so the return to the menu waits for the fade instead of
// happening at the press.
void C_UIController::OnFaderChange() {
    if (C_GameMananger::mc_this) C_GameMananger::mc_this->f_ReturnMenu();
}
