#pragma once
// The game's own buttons: Quit and Setting in the menu, Home and Photo in the salon. It pins the screen-edge
// anchors, shows the SDK's game-top bar in the menu and turns a button's action into the SDK's quit prompt,
// its settings, the fade back to the menu or the photo. In a scene without a photo the Photo button logs
// that it does nothing.
#include <functional>
#include <vector>

#include "Contents/UI/C_BorderAuto.h"
#include "Contents/UI/C_Buttons.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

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
    void f_ClikButton(E_UIEnum e_enum);
    void OnFaderChange();

private:
    // The buttons of one action; the scene may hold several.
    std::vector<C_Buttons*> ButtonsOf(E_UIEnum e) const;
};
