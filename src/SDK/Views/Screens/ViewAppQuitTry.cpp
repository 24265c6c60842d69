#include "SDK/Views/Screens/ViewAppQuitTry.h"

#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/Screens/GameTopPause.h"
#include "SDK/Views/ViewResources.h"
#include "SDK/VuviZaz.h"

namespace Mirt::SDK::UI {

namespace {
// Without the root view the text's own width serves instead, and a null text then measures 0.
float TextWidth(const Engine::TextMesh* text) {
    IMirtViews* root = MirtViews::This();
    return root ? root->GetWidthTextMesh(text) : (text ? text->Width() : 0);
}
}  // namespace

void ViewAppQuitTry::Bind(Engine::Fields& f) {
    AView::Bind(f);
    f("mh_spRenBg", mh_spRenBg);
    f("mh_textTitle1", mh_textTitle1);
    f("mh_textTitle2", mh_textTitle2);
    f("mh_butQuit", mh_butQuit);
    f("mh_butLaiter", mh_butLaiter);
}

void ViewAppQuitTry::Init() {
    if (!mi_this) mi_this = this;
    Hide();
}

void ViewAppQuitTry::Show(DL_OnButtonResponce onButtonResponce) {
    if (IViewsFullScreens* host = ViewsFullScreens::This()) host->Activated(true, _ALPHA_BACKGROUND);
    mDL_onButtonResponce = std::move(onButtonResponce);
    AView::Show();
    IViewGameTopPause::PauseIfShowing(true);
}

void ViewAppQuitTry::OnClick(AButton* aButton) {
    if (!aButton) return;
    switch (aButton->eButton()) {
        case EButton::_QUIT:
            Close(EButtonResponse::_YES);
            break;
        case EButton::_LAITER:
            Close(EButtonResponse::_LAITER);
            break;
        default:
            break;
    }
}

// The answer comes last, when the host is released and the prompt hidden, so the caller acts on a
// prompt that is already closed.
void ViewAppQuitTry::Close(EButtonResponse response) {
    if (IViewsFullScreens* host = ViewsFullScreens::This()) host->Deactivated();
    // Hiding first switches the other button off, which drops a press of it still running: one answer.
    Hide();
    if (VuviZaz::This()) IViewGameTopPause::PauseIfShowing(false);
    // Moved out and cleared before the call: if the callback opens the prompt again, the callback
    // stored by that new Show is not wiped.
    DL_OnButtonResponce callback = std::move(mDL_onButtonResponce);
    mDL_onButtonResponce = nullptr;
    if (callback) callback(response);
}

void ViewAppQuitTry::SetLanguage() {
    ILocales* locales = Locales::This();
    if (!locales) return;
    if (mh_textTitle1) mh_textTitle1->text = locales->GetLocale(category() + "title1");
    if (mh_textTitle2) mh_textTitle2->text = locales->GetLocale(category() + "title2");
    if (mh_butQuit) mh_butQuit->SetLanguage(locales->GetLocale(category() + "butQuit"));
    if (mh_butLaiter) mh_butLaiter->SetLanguage(locales->GetLocale(category() + "butLaiter"));
    // Positions and tap areas follow the texts' widths.
    ApplyLayout();
}

void ViewAppQuitTry::SetPortrait() {
    m_layout = Layout::_PORTRAIT;
    ApplyLayout();
}

void ViewAppQuitTry::SetLandscape() {
    m_layout = Layout::_LANDSCAPE;
    ApplyLayout();
}

float ViewAppQuitTry::PanelWidth() const {
    return mh_spRenBg ? mh_spRenBg->size.x : 0;
}

// Twice the widest word may take up to 80% of the panel; beyond that the size is cut so that it
// takes about 66%. On a panel 0.8 wide, a word of 0.4 at size 40 gives 0.8 > 0.64, so the size
// becomes 0.8 * 0.66 * 40 / 0.8 = 26.4, cut to 26. A width of 0 does not pass the test, so the
// division is never by zero.
void ViewAppQuitTry::SetSizeTitle2(int fontSize) {
    if (!mh_textTitle2) return;
    // The wanted size is set before measuring, since the width depends on it; this also takes back
    // an earlier shrinking.
    mh_textTitle2->fontSize = fontSize;
    IMirtViews* root = MirtViews::This();
    const float w =
        root ? root->GetWidthTextMeshWithSpace(mh_textTitle2) : mh_textTitle2->WidthOfWidestWord();
    const float panel = PanelWidth();
    if (2 * w > panel * 0.8f) mh_textTitle2->fontSize = static_cast<int>(panel * 0.66f * fontSize / (2 * w));
}

void ViewAppQuitTry::SetTitle(Engine::TextMesh* title, Engine::Vector2 fromPanel) {
    if (!title) return;
    title->anchor = Engine::TextAnchor::MiddleLeft;
    // World positions are used, so the title need not be a child of the panel. Without a panel the
    // view's own position stands in.
    const Engine::Vector3 panel = mh_spRenBg ? mh_spRenBg->transform()->position() : transform()->position();
    Engine::Transform* t = title->transform();
    t->SetPosition({panel.x + fromPanel.x, panel.y + fromPanel.y, t->position().z});
}

float ViewAppQuitTry::SetCaption(ButtonTextLine* button, int fontSize, Engine::Vector2 localPosition,
                                 float colliderHeight) {
    if (!button) return 0;
    float w = 0;
    if (Engine::TextMesh* caption = button->text()) {
        caption->anchor = Engine::TextAnchor::MiddleRight;
        caption->fontSize = fontSize;
        w = TextWidth(caption);
    }
    if (Engine::BoxCollider2D* box = button->boxCollider()) {
        box->size = {w, colliderHeight};
        // The caption runs left from its position, so the box centre moves left by half the width:
        // 0.2 wide gives an offset of -0.1 and an area from -0.2 to 0.
        box->offset = {-w / 2, 0};
    }
    Engine::Transform* t = button->trans() ? button->trans() : button->transform();
    t->SetLocalPosition({localPosition.x, localPosition.y, t->localPosition().z});
    return w;
}

void ViewAppQuitTry::ApplyLayout() {
    // Texts may be set before any orientation is known; nothing is placed until SetPortrait or
    // SetLandscape has chosen one.
    if (m_layout == Layout::_NONE) return;
    const bool portrait = m_layout == Layout::_PORTRAIT;
    if (mh_spRenBg) {
        if (IViewResources* resources = ViewResources::This())
            mh_spRenBg->sprite = resources->rect_180_angle_0_pivol_center();
        if (portrait) {
            mh_spRenBg->size = {0.8000001f, 0.48f};
        } else {
            IMirtViews* root = MirtViews::This();
            const float fullHeight = root ? root->screenFullSize().y : 2;
            // A screen 2 units high gives a panel 2 * 0.6 * 1.666667, about 2 wide, and 1 high.
            mh_spRenBg->size = {fullHeight * 0.6f * 1.666667f, 1};
        }
    }
    // Read only after the panel has its new size, as the offsets below and the shrinking of the
    // second title depend on it.
    const float half = PanelWidth() / 2;
    if (portrait) {
        if (mh_textTitle1) mh_textTitle1->fontSize = 55;
        SetSizeTitle2(40);
        SetTitle(mh_textTitle1, {-half * 0.89f, 0.14f});
        SetTitle(mh_textTitle2, {-half * 0.89f, 0.05f});
        // Later is placed first because its width decides where quit ends. With half = 0.4 it ends
        // at 0.356; if it is 0.12 wide, quit ends at 0.356 - 0.12 - 0.04 = 0.196.
        const float later = SetCaption(mh_butLaiter, 37, {half * 0.89f, -0.14f}, 0.08f);
        SetCaption(mh_butQuit, 37, {half * 0.89f - later - half * 0.1f, -0.14f}, 0.08f);
    } else {
        if (mh_textTitle1) mh_textTitle1->fontSize = 110;
        SetSizeTitle2(80);
        SetTitle(mh_textTitle1, {-half * 0.82f, 0.3f});
        SetTitle(mh_textTitle2, {-half * 0.82f, 0.1f});
        const float later = SetCaption(mh_butLaiter, 74, {half * 0.8f, -0.32f}, 0.15f);
        // The gap here is a fifth of half the panel, against a tenth in portrait. With half = 1
        // and a later caption 0.3 wide, quit ends at 0.8 - 0.3 - 0.2 = 0.3.
        SetCaption(mh_butQuit, 74, {half * 0.8f - later - half * 0.2f, -0.32f}, 0.15f);
    }
}

}  // namespace Mirt::SDK::UI
