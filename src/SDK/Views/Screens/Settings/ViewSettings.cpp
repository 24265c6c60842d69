/*
 * Carries the settings screen from the parental gate to the caller's finish callback. Show keeps
 * both callbacks, takes the full-screen host and pauses the game before it asks the gate; a pass
 * fades the view in and activates the main page, a refusal undoes those steps. While the screen is
 * open, taps close it, switch the page or go on to the active page. Hide releases the host and the
 * pause, and Finish ends the run. The callbacks live in members between Show and Finish, so the
 * code serves one opening at a time.
 */
#include "SDK/Views/Screens/Settings/ViewSettings.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/Views/Fader.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/Screens/GameTopPause.h"
#include "SDK/Views/Screens/ViewParentControl.h"
#include "SDK/Views/ViewResources.h"

namespace Mirt::SDK::UI {

namespace {
IViewsFullScreens* Host() {
    return ViewsFullScreens::This();
}

void SetLocalX(Engine::Transform* t, float x) {
    if (!t) return;
    const Engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({x, p.y, p.z});
}

// The depth is carried over, so a layout moves things in the plane without changing which lies in
// front.
void SetLocalXY(Engine::Transform* t, float x, float y) {
    if (!t) return;
    t->SetLocalPosition({x, y, t->localPosition().z});
}
}  // namespace

void ViewSettings::Bind(Engine::Fields& f) {
    AView::Bind(f);
    f("mh_transLeft", mh_transLeft);
    f("mh_transRight", mh_transRight);
    f("mc_spRenFon", mc_spRenFon);
    f("mc_spRenTopFon", mc_spRenTopFon);
    f("mh_transLineCenter", mh_transLineCenter);
    f("mc_spRenLineCenter", mc_spRenLineCenter);
    f("mc_butPlay", mc_butPlay);
    f("mc_subViewSettingMain", mc_subViewSettingMain);
    f("mc_subViewSettingLegal", mc_subViewSettingLegal);
    f("mc_subViewSettingSuport", mc_subViewSettingSuport);
    f("ml_buttonSubViewType", ml_buttonSubViewType);
}

// Leaves out pages that are not bound, so the loops over the result need no null checks.
std::vector<ASubViewSetting*> ViewSettings::Pages() const {
    std::vector<ASubViewSetting*> pages;
    for (ASubViewSetting* page : {mc_subViewSettingMain, mc_subViewSettingLegal, mc_subViewSettingSuport})
        if (page) pages.push_back(page);
    return pages;
}

void ViewSettings::Init() {
    // The first instance to get here stays the one This() returns; a later one does not replace
    // it.
    if (!mi_this) mi_this = this;
    for (ASubViewSetting* page : Pages())
        page->Init();
    // The base version is named on purpose: this class's own Hide would fade, lift the pause and
    // run Finish for a screen that was never opened.
    AView::Hide();
}

void ViewSettings::BeforeShowing(bool isShowing) {
    if (mDl_onBeforeShowing) mDl_onBeforeShowing(isShowing);
}

// Drops both callbacks, so BeforeShowing(false) has to be sent before this runs; afterwards the
// caller would not hear it.
void ViewSettings::Finish() {
    // A copy, cleared first: the caller may open the screen again from its callback.
    DL_OnDone onFinish = std::move(mDL_onFinish);
    mDL_onFinish = nullptr;
    mDl_onBeforeShowing = nullptr;
    if (onFinish) onFinish();
}

void ViewSettings::Show(DL_OnBeforeShowing onBeforeShowing, DL_OnDone onFinish) {
    mDl_onBeforeShowing = std::move(onBeforeShowing);
    mDL_onFinish = std::move(onFinish);
    BeforeShowing(true);
    if (IViewsFullScreens* host = Host()) host->Activated(false);
    IViewGameTopPause::Pause(true);

    // Undoes the three steps above when the gate is not passed. There is no fade, because the view
    // itself has not been shown yet.
    auto refused = [this] {
        IViewGameTopPause::Pause(false);
        BeforeShowing(false);
        if (IViewsFullScreens* host = Host()) host->Deactivated();
        Finish();
    };
    // Both are checked before the gate opens. A missing gate counts as a refusal, so the settings
    // never open without the parental question.
    IViewParentControl* gate = ViewParentControl::This();
    IFader* fader = Fader::This();
    if (!gate || !fader) {
        Engine::Debug::LogWarning("ViewSettings: no parental gate or fader; the settings stay closed");
        refused();
        return;
    }
    gate->Show([this, refused](EButtonResponse response) {
        if (response != EButtonResponse::_YES) {
            refused();
            return;
        }
        IFader* fader = Fader::This();
        // The view is switched on between the two halves of the fade, where the change is covered.
        // The main page is activated only when the second half has ended.
        fader->StartingTo50([this] {
            AView::Show();
            Fader::This()->StartingFrom50([this] { SetSubViewActive(mc_subViewSettingMain); });
        });
    });
}

void ViewSettings::Hide() {
    IFader* fader = Fader::This();
    // Without a fader the same closing steps run at once and in the same order, so the caller
    // still hears false and then the finish callback.
    if (!fader) {
        AView::Hide();
        BeforeShowing(false);
        IViewGameTopPause::Pause(false);
        if (IViewsFullScreens* host = Host()) host->Deactivated();
        Finish();
        return;
    }
    fader->StartingTo50([this] {
        AView::Hide();
        BeforeShowing(false);
        IViewGameTopPause::Pause(false);
        // The host is held until the picture is back, and only then does the caller learn that the
        // screen is gone.
        Fader::This()->StartingFrom50([this] {
            if (IViewsFullScreens* host = Host()) host->Deactivated();
            Finish();
        });
    });
}

// Touches neither the active page nor the callbacks, so lifting the pause brings back the same
// page in the same opening.
void ViewSettings::SetPause(bool isPause) {
    gameObject()->SetActive(!isPause);
}

// The old page is deactivated before the new one is activated, which also holds when both are the
// same: a tap on the current tab turns its page off and on again. What Activated returns becomes
// the receiver of later taps; the support page, for one, returns itself.
void ViewSettings::SetSubViewActive(IASubViewSetting* page) {
    if (!page) return;
    if (mi_subViewSettingActive) mi_subViewSettingActive->Deactivated();
    mi_subViewSettingActive = page->Activated();
}

void ViewSettings::OnClick(AButton* aButton) {
    if (!aButton) return;
    switch (aButton->eButton()) {
        case EButton::_QUIT:
            Hide();
            break;
        case EButton::_VIEW_SETTING_MAIN:
            SetSubViewActive(mc_subViewSettingMain);
            break;
        case EButton::_VIEW_SETTING_LEGAL:
            SetSubViewActive(mc_subViewSettingLegal);
            break;
        case EButton::_VIEW_SETTING_SUPORT:
            SetSubViewActive(mc_subViewSettingSuport);
            break;
        // Named here so that such a tap ends without effect instead of reaching the active page
        // through the default case.
        case EButton::_VIEW_SETTING_PROFILE:
            break;
        // Kinds the screen does not handle belong to the page on show: _PRIVACY_POLICY reaches the
        // support page's OnClick while that page is active.
        default:
            if (mi_subViewSettingActive) mi_subViewSettingActive->OnClick(aButton);
            break;
    }
}

void ViewSettings::SetLanguage() {
    for (ASubViewSetting* page : Pages())
        page->SetLanguage();
    if (ILocales* locales = Locales::This()) {
        const char* keys[] = {"HSettings", "HLegal", "HSupport"};
        // Keys and tabs are paired by index, so the list must keep the order main, legal, support.
        // A shorter list is fine, and tabs past the third keep their text.
        for (size_t i = 0; i < ml_buttonSubViewType.size() && i < 3; ++i)
            if (ml_buttonSubViewType[i])
                ml_buttonSubViewType[i]->SetLanguage(locales->GetLocale(category() + keys[i]));
    }
    // New captions have new widths, so the tabs have to be spaced again.
    AutoCorectorForButtons();
}

// With portrait captions 0.2 and 0.3 wide, the tabs start at 0.03, then 0.03 + 0.028 + 0.2 =
// 0.258, then 0.03 + 0.056 + 0.5 = 0.586. An unbound tab adds no width, but its gap still counts
// because the gap follows the index.
void ViewSettings::AutoCorectorForButtons() {
    const bool portrait = m_isPortrait;
    const float gap = portrait ? 0.028f : 0.055f;
    const float start = portrait ? 0.03f : 0.08f;
    IMirtViews* root = MirtViews::This();
    float widths = 0;
    for (size_t i = 0; i < ml_buttonSubViewType.size(); ++i) {
        ButtonTextLine* tab = ml_buttonSubViewType[i];
        if (!tab) continue;
        SetLocalX(tab->trans() ? tab->trans() : tab->transform(),
                  start + gap * static_cast<float>(i) + widths);
        const Engine::TextMesh* caption = tab->text();
        widths += root ? root->GetWidthTextMesh(caption) : (caption ? caption->Width() : 0);
    }
}

void ViewSettings::SetPortrait() {
    Layout(true);
}

void ViewSettings::SetLandscape() {
    Layout(false);
}

void ViewSettings::Layout(bool portrait) {
    m_isPortrait = portrait;
    for (ASubViewSetting* page : Pages()) {
        if (portrait)
            page->SetPortrait();
        else
            page->SetLandscape();
    }
    IMirtViews* root = MirtViews::This();
    IViewResources* resources = ViewResources::This();
    const float xLeft = root ? root->xLeft() : 0;
    const Engine::Vector2 screen = root ? root->screenFullSize() : Engine::Vector2{};
    // The screen is centred on x = 0 and its left edge is negative: -0.9 gives a full width of
    // 1.8. Without the root view the widths come out as 0.
    const float fullWidth = -2 * xLeft;

    if (mc_spRenFon) {
        if (resources) mc_spRenFon->sprite = resources->rect_180_angle_0_pivol_center();
        mc_spRenFon->size = screen;
    }
    SetLocalX(mh_transLeft, xLeft);
    SetLocalX(mh_transRight, -xLeft);
    if (mc_spRenTopFon) {
        if (resources) mc_spRenTopFon->sprite = resources->rect_180_angle_0_pivol_topCenter();
        mc_spRenTopFon->size = {fullWidth, portrait ? 0.3f : 0.36f};
    }
    // The line's y repeats the top bar's height, 0.3 or 0.36, so the two pairs of numbers have to
    // change together.
    SetLocalXY(mh_transLineCenter, xLeft, portrait ? -0.3f : -0.36f);
    if (mc_spRenLineCenter) {
        if (resources) mc_spRenLineCenter->sprite = resources->rect_180_angle_0_pivol_topLeft();
        mc_spRenLineCenter->size = {fullWidth, portrait ? 0.01f : 0.013f};
    }
    if (mc_butPlay) {
        const Engine::Vector2 size = portrait ? Engine::Vector2{0.6f, 0.18f} : Engine::Vector2{0.4f, 0.21f};
        if (resources) mc_butPlay->SetBgSprite(resources->rect_180_angle_34_pivol_center());
        if (mc_butPlay->spRen()) mc_butPlay->spRen()->size = size;
        mc_butPlay->SetBgColliderSize(size);
        if (mc_butPlay->text()) mc_butPlay->text()->fontSize = 64;
        SetLocalXY(mc_butPlay->trans() ? mc_butPlay->trans() : mc_butPlay->transform(),
                   portrait ? xLeft : -0.3f, portrait ? -1.76f : -0.21f);
    }
    for (ButtonTextLine* tab : ml_buttonSubViewType) {
        if (!tab) continue;
        // The x of 0 is only a placeholder; the spacing pass at the end sets the real one.
        SetLocalXY(tab->trans() ? tab->trans() : tab->transform(), 0, portrait ? -0.23f : -0.27f);
        if (portrait)
            tab->SetPortrait(Engine::TextAnchor::MiddleLeft, 44, 0.044f);
        else
            tab->SetLandscape(Engine::TextAnchor::MiddleLeft, 64, 0.064f);
    }
    // Comes after the font sizes are set, because the spacing is measured from the captions as
    // they now stand.
    AutoCorectorForButtons();
}

}  // namespace Mirt::SDK::UI
