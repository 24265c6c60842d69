#pragma once
// The game's own buttons: Quit and Setting in the menu, Home and Photo in the salon. It pins the screen-edge
// anchors, shows the SDK's game-top bar in the menu and turns a button's action into the SDK's quit prompt,
// its settings, the fade back to the menu or the photo. In a scene without a photo the Photo button logs
// that it does nothing.
//
// The bar is the menu's only: it is asked for with the menu's buttons but shown once the game's fade has
// cleared (the SDK draws over the game, so over the fade too), and hidden as soon as the menu is left for a
// visit, so it never covers a game button or takes a game tap.
#include <functional>
#include <vector>

#include "Contents/UI/C_BorderAuto.h"
#include "Contents/UI/C_Buttons.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Routine.h"

class C_UIController : public Engine::Behaviour {
    COMPONENT_TYPE(C_UIController)
public:
    static inline C_UIController* mc_this = nullptr;

    std::vector<C_Buttons*> c_buttons;
    std::vector<C_BorderAuto*> c_border;
    bool m_isClickActive = true;

    void _isClickActive(bool isActive) { m_isClickActive = isActive; }

    void Bind(Engine::Fields& f) override;
    void OnDestroy() override;

    void f_Init();
    void ButtonMenuShow();
    void ButtonMenuHide();
    void f_ActivButtonGame();
    void f_DiactivButtonGame();
    void ShowGameTop(std::function<void()> _onDone);
    // Hides the bar, or forgets a show still waiting for the fade.
    void HideGameTop();
    void f_ClikButton(E_UIEnum e_enum);
    void OnFaderChange();

private:
    Engine::Routine IEShowGameTopAfterFade();
    Engine::RoutineHandle m_gameTopWait;
    // The buttons of one action; the scene may hold several.
    std::vector<C_Buttons*> ButtonsOf(E_UIEnum e) const;
};
