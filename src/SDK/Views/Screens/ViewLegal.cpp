#include "SDK/Views/Screens/ViewLegal.h"

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/TextAsset.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Platform/Application.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/TextBlock.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/MirtCenter.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/ViewResources.h"

namespace Mirt::SDK::UI {

void ViewLegal::Bind(Engine::Fields& f) {
    AView::Bind(f);
    f("mc_scroll", mc_scroll);
    f("mc_butQuit", mc_butQuit);
    f("mh_boxColliderScroll", mh_boxColliderScroll);
    f("mc_spRenFon", mc_spRenFon);
    f("mh_transBody", mh_transBody);
    f("mh_textBody", mh_textBody);
    f("mh_transBodyLink", mh_transBodyLink);
    f("mh_textBodyLink", mh_textBodyLink);
    f("mh_spRenLine", mh_spRenLine);
    f("me_buttonType", me_buttonType);
}

void ViewLegal::Init() {
    if (!mi_this) mi_this = this;
    // Taps reported by the scroller end in the same OnClick as the view's other buttons.
    if (mc_scroll) mc_scroll->Init([this](AButton* aButton) { OnClick(aButton); });
    AView::Hide();
}

void ViewLegal::OnUpdate() {
    if (mc_scroll) mc_scroll->OnUpdater();
}

// Any kind other than the terms gives the privacy policy, the same choice as in the address behind
// the link.
std::string ViewLegal::DocumentPath(EButton eButton) {
    return std::string(_FOLDER) + (eButton == EButton::_TERMS_OF_USE ? "_TERMS_OF_USE" : "_PRIVACY_POLICY");
}

void ViewLegal::SetType(EButton eButton) {
    me_buttonType = eButton;
    const std::string path = DocumentPath(eButton);
    auto* document = Engine::Resources::Load<Engine::TextAsset>(path);
    if (!document)
        Engine::Debug::ErrorOnce(
            Engine::Str("ViewLegal|no document|", path),
            Engine::Str("ViewLegal: no document \"", path, "\"; only the link is shown"));
    if (mh_textBody) mh_textBody->text = document ? document->text() : std::string();
    PlaceLink();
    if (mh_textBodyLink)
        if (ILocales* locales = Locales::This())
            mh_textBodyLink->text = locales->GetLocale(category() + "linkToSite");
    IMirtViews* root = MirtViews::This();
    const float w = root ? root->GetWidthTextMesh(mh_textBodyLink) : 0;
    if (mh_spRenLine) mh_spRenLine->size = {w, mh_spRenLine->size.y};
    // The link's tap area follows its caption.
    if (mh_transBodyLink)
        if (auto* box = mh_transBodyLink->gameObject()->GetComponent<Engine::BoxCollider2D>())
            box->size = {w, box->size.y};
}

// Puts the link a fixed gap under the text. The text's height counts with its scale: a preferred
// height of 5 at scale 0.5 puts the link at y = -2.5 less the gap. Without a text only the gap
// remains.
void ViewLegal::PlaceLink() {
    if (!mh_transBodyLink) return;
    const float height =
        mh_textBody ? mh_textBody->PreferredHeight() * mh_textBody->transform()->localScale().y : 0;
    const Engine::Vector3 p = mh_transBodyLink->localPosition();
    mh_transBodyLink->SetLocalPosition({p.x, -_LINK_GAP - height, p.z});
}

// Relies on the link's present position, so PlaceLink has to run first. A body at -0.3 and a link
// at -2.6 give -2.9, less the end margin.
void ViewLegal::SetScrollStart() {
    if (!mc_scroll) return;
    const float body = mh_transBody ? mh_transBody->localPosition().y : 0;
    const float link = mh_transBodyLink ? mh_transBodyLink->localPosition().y : 0;
    mc_scroll->SetPositionStart(body + link - _END_MARGIN);
}

void ViewLegal::Show(EButton eButton, DL_OnDone onPause, DL_OnDone onFinish) {
    // Set before the swap as well, so a layout that comes while the screen is still darkening
    // already works with the new document.
    me_buttonType = eButton;
    mDL_onFinish = std::move(onFinish);
    SwapAtBlack([this, eButton, onPause = std::move(onPause)] {
        if (onPause) onPause();
        SetType(eButton);
        SetScrollStart();
        AView::Show();
    });
}

void ViewLegal::OnClick(AButton* aButton) {
    if (!aButton) return;
    switch (aButton->eButton()) {
        case EButton::_QUIT:
            SwapAtBlack([this] {
                // With no kind set, a later Layout does not load a document for a closed view.
                me_buttonType = EButton::_NONE;
                // Taken out of the member before the call, so a callback that opens the view again
                // keeps its own finish callback.
                DL_OnDone onFinish = std::move(mDL_onFinish);
                mDL_onFinish = nullptr;
                if (onFinish) onFinish();
                AView::Hide();
            });
            break;
        case EButton::_LEGAL_TO_LINK: {
            MirtCenter* center = MirtCenter::Instance();
            const std::string site = center ? center->urlYourSite() : std::string();
            Engine::Application::OpenURL(site +
                                         (me_buttonType == EButton::_TERMS_OF_USE ? "/terms" : "/policy"));
            break;
        }
        default:
            break;
    }
}

void ViewLegal::SetPortrait() {
    Layout(true);
}

void ViewLegal::SetLandscape() {
    Layout(false);
}

void ViewLegal::Layout(bool portrait) {
    IMirtViews* root = MirtViews::This();
    IViewResources* resources = ViewResources::This();
    const Engine::Vector2 screen = root ? root->screenFullSize() : Engine::Vector2{};
    if (mc_spRenFon) {
        if (resources) mc_spRenFon->sprite = resources->rect_180_angle_0_pivol_center();
        mc_spRenFon->size = screen;
    }
    // The scroll area covers the whole screen, so a drag can start beside the text too.
    if (mh_boxColliderScroll) mh_boxColliderScroll->size = screen;
    PlaceCloseButton(mc_butQuit, portrait);
    if (mh_textBody) {
        mh_textBody->fontSize = (portrait ? 0.42f : 0.68f) * _LINE_PER_FONT_SIZE;
        mh_textBody->width = screen.x * 0.84f;
    }
    if (mh_transBody) {
        const Engine::Vector3 p = mh_transBody->localPosition();
        mh_transBody->SetLocalPosition({0, p.y, p.z});
    }
    // The new font size and width wrap the text differently and change its height, so the link has
    // to move with it.
    PlaceLink();
    if (mh_textBodyLink) mh_textBodyLink->fontSize = portrait ? 22 : 33;
    // The link's font size has just changed between 22 and 33, so its underline and tap box need
    // measuring again; SetType does that along with the text.
    if (me_buttonType != EButton::_NONE) SetType(me_buttonType);
    if (mc_scroll) mc_scroll->SetColliderSize(screen, {0, -1});
    // Last, since it reads the link position that the steps above have settled.
    SetScrollStart();
}

}  // namespace Mirt::SDK::UI
