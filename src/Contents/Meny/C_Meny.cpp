#include "Contents/Meny/C_Meny.h"

#include "Contents/C_Fader.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Mananger/SaundClips.h"
#include "Contents/Meny/C_ArrowMeny.h"
#include "Contents/Meny/C_Icon.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/UI/C_UIController.h"
#include "Contents/UI/ScreenLayout.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

namespace {
void Click(int id) {
    if (C_Saund::mc_this) C_Saund::mc_this->f_Click(id);
}
}  // namespace

void C_Meny::Bind(Engine::Fields& f) {
    f("mg_bg", mg_bg);
    f("mg_icons", mg_icons);
    f("c_icon", c_icon);
    f("c_arrowMenyLeft", c_arrowMenyLeft);
    f("c_arrowMenyRight", c_arrowMenyRight);
    f("mac_IconShow", mac_IconShow);
    f("m_idIconState", m_idIconState);
    f("m_idPlayerActive", m_idPlayerActive);
}

void C_Meny::OnDestroy() {
    if (mc_this == this) mc_this = nullptr;
}

void C_Meny::Icon(int k, float x) {
    if (k >= 0 && k < static_cast<int>(c_icon.size()) && c_icon[k]) c_icon[k]->f_ActivIcon(x);
}

void C_Meny::ArrowIn(C_ArrowMeny* arrow) {
    if (arrow) arrow->f_ActivButton();
}

void C_Meny::ArrowOut(C_ArrowMeny* arrow) {
    if (arrow) arrow->f_DiactivButton();
}

void C_Meny::f_Init() {
    if (!mc_this) mc_this = this;
    // Only a warning: Icon skips indexes outside the list, so a short list still runs, with gaps.
    if (c_icon.size() != 20)
        Engine::Debug::LogWarning(Engine::Str("C_Meny: ", c_icon.size(), " icons instead of 20"));
    f_ReturnMenu();
    if (C_Fader::mc_this) C_Fader::mc_this->Hide([this] { f_StartGame(); });
}

void C_Meny::PlaceBackground() {
    if (!mg_bg) return;
    if (Engine::Camera* camera = Engine::Camera::main()) {
        const float x = ScreenLayout::LeftEdgeX(*camera);
        Engine::Transform* t = mg_bg->transform();
        const Engine::Vector3 p = t->position();
        t->SetPosition({x, p.y, p.z});
    }
}

void C_Meny::f_ReturnMenu() {
    if (mg_bg) {
        PlaceBackground();
        mg_bg->SetActive(true);
    }
    if (mg_icons) mg_icons->SetActive(true);
    if (C_UIController::mc_this) C_UIController::mc_this->f_DiactivButtonGame();
    m_idIconState = 0;
    for (C_Icon* icon : c_icon)
        if (icon) icon->f_StartGame();
    for (C_ArrowMeny* arrow : {c_arrowMenyLeft, c_arrowMenyRight})
        if (arrow) arrow->f_StartGame();
    if (C_UIController::mc_this) C_UIController::mc_this->ButtonMenuShow();
}

void C_Meny::f_StartGame() {
    StartRoutine(IEStartGame());
    Click(SaundClips::kUiIconMuve);
    C_Variable::SetClik(false);
}

// The gate opens 1.7 s after the start (0.5 + 0.2 + 0.2 + 0.8). The closing 0.8 s is longer than
// an icon's flight of about 0.67 s, which lets the last one land first.
Engine::Routine C_Meny::IEStartGame() {
    co_await Engine::WaitSeconds{0.5f};
    Icon(0, -0.24f);
    Icon(1, 0.24f);
    co_await Engine::WaitSeconds{0.2f};
    Icon(2, -0.24f);
    Icon(3, 0.24f);
    co_await Engine::WaitSeconds{0.2f};
    Icon(4, 0);
    ArrowIn(c_arrowMenyLeft);
    co_await Engine::WaitSeconds{0.8f};
    C_Variable::SetClik(true);
}

void C_Meny::f_ActivIcon(int _idPage) {
    const int page = m_idIconState + _idPage;
    if (page < 0 || page > _LAST_PAGE) return;  // an arrow that should be hidden by now
    Click(SaundClips::kUiIconMuve);
    C_Variable::SetClik(false);
    m_idIconState = page;
    if (_idPage == 1) {
        // An earlier slide still waiting would go on to launch its remaining icons and open the
        // gate during this one.
        StopAllRoutines();
        StartRoutine(IEMuveLeft());
    } else if (_idPage == -1) {
        StopAllRoutines();
        StartRoutine(IEMuveRight());
    }
}

Engine::Routine C_Meny::IEMuveLeft() {
    // m_idIconState is already the new page. With p = 2, n is 10 and o is 5, so icons 5-9 leave to
    // the left while 10-14 come in.
    const int p = m_idIconState, n = _ICONS_PER_PAGE * p, o = n - _ICONS_PER_PAGE;
    if (p == _LAST_PAGE) ArrowOut(c_arrowMenyLeft);
    Icon(o, -2);
    Icon(o + 1, -1.5f);
    Icon(n, -0.24f);
    Icon(n + 1, 0.24f);
    co_await Engine::WaitSeconds{0.2f};
    Icon(o + 2, -2);
    Icon(o + 3, -1.5f);
    Icon(n + 2, -0.24f);
    Icon(n + 3, 0.24f);
    co_await Engine::WaitSeconds{0.2f};
    Icon(o + 4, -2);
    Icon(n + 4, 0);
    // Only the step from page 0 needs this: on later pages the back arrow is already in.
    if (p == 1) ArrowIn(c_arrowMenyRight);
    co_await Engine::WaitSeconds{0.8f};
    C_Variable::SetClik(true);
}

Engine::Routine C_Meny::IEMuveRight() {
    // Mirror of the forward slide: the old page lies after the new one. Stepping back to p = 2
    // gives n = 10 and o = 15, so icons 15-19 leave to the right.
    const int p = m_idIconState, n = _ICONS_PER_PAGE * p, o = n + _ICONS_PER_PAGE;
    if (p == 0) ArrowOut(c_arrowMenyRight);
    Icon(o, 1.5f);
    Icon(o + 1, 2);
    Icon(n, -0.24f);
    Icon(n + 1, 0.24f);
    co_await Engine::WaitSeconds{0.2f};
    Icon(o + 2, 1.5f);
    Icon(o + 3, 2);
    Icon(n + 2, -0.24f);
    Icon(n + 3, 0.24f);
    co_await Engine::WaitSeconds{0.2f};
    Icon(o + 4, 2);
    Icon(n + 4, 0);
    if (p == 2) ArrowIn(c_arrowMenyLeft);
    co_await Engine::WaitSeconds{0.8f};
    C_Variable::SetClik(true);
}

void C_Meny::f_DoneMeny() {
    C_Variable::SetClik(false);
    // The menu is left for a visit: the bar goes before the fade, which cannot cover it.
    if (C_UIController::mc_this) C_UIController::mc_this->HideGameTop();
    Click(SaundClips::kUiIconMuve);
    switch (m_idIconState) {
        case 0:
            ArrowOut(c_arrowMenyLeft);
            break;
        case _LAST_PAGE:
            ArrowOut(c_arrowMenyRight);
            break;
        default:
            ArrowOut(c_arrowMenyLeft);
            ArrowOut(c_arrowMenyRight);
            break;
    }
    const int f = _ICONS_PER_PAGE * m_idIconState;
    Icon(f, -2);
    Icon(f + 1, 2);
    Icon(f + 2, -2);
    Icon(f + 3, 2);
    Icon(f + 4, -2);
}

void C_Meny::f_OffBG() {
    if (C_UIController::mc_this) C_UIController::mc_this->ButtonMenuHide();
    if (mg_bg) mg_bg->SetActive(false);
    if (mg_icons) mg_icons->SetActive(false);
}
