#pragma once
// The character menu: 20 icons on four pages of five, two arrows to step between pages, the intro that
// flies a page in, and the choice that sends the page away before the salon fades in. A page step past
// the first or last page is ignored. The background is placed for the screen's aspect (ScreenLayout) at
// every return and at every change of the screen's size, so the icons, which hang from the screen's middle,
// stay in front of the shop's entrance.
#include <vector>

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Routine.h"

class C_Icon;
class C_ArrowMeny;

class C_Meny : public Engine::Behaviour {
    COMPONENT_TYPE(C_Meny)
public:
    static constexpr int _ICONS_PER_PAGE = 5;
    static constexpr int _LAST_PAGE = 3;

    static inline C_Meny* mc_this = nullptr;

    Engine::GameObject* mg_bg = nullptr;
    Engine::GameObject* mg_icons = nullptr;
    std::vector<C_Icon*> c_icon;              // in character id order
    C_ArrowMeny* c_arrowMenyLeft = nullptr;   // forward, +1
    C_ArrowMeny* c_arrowMenyRight = nullptr;  // back, -1
    Engine::AnimationCurve mac_IconShow;
    int m_idIconState = 0;
    int m_idPlayerActive = 0;

    void Bind(Engine::Fields& f) override;
    void OnDestroy() override;

    void f_Init();
    void f_ReturnMenu();
    void f_StartGame();
    void f_ActivIcon(int _idPage);
    void f_DoneMeny();
    void f_OffBG();
    // The background placed for the screen's aspect.
    void PlaceBackground();

    Engine::Routine IEStartGame();
    Engine::Routine IEMuveLeft();
    Engine::Routine IEMuveRight();

private:
    // Icon k flies to x; a missing icon is skipped.
    void Icon(int k, float x);
    void ArrowIn(C_ArrowMeny* arrow);
    void ArrowOut(C_ArrowMeny* arrow);
};
