/*
 * Holds what the settings pages share: showing and hiding, button captions and button layout. A
 * page calls SetButtonTexts from its SetLanguage and LayoutButtons from its SetPortrait and
 * SetLandscape. Show and Hide change the tab link's colour together with the page's active state,
 * so switching the object directly would leave the link in the wrong colour.
 */
#include "SDK/Views/Screens/Settings/ASubViewSetting.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/Views/Base/ButtonTextLine.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/ViewResources.h"

namespace Mirt::SDK::UI {

namespace {
constexpr Engine::Vector2 kButtonSize{0.89f, 0.2f};
}

void ASubViewSetting::Bind(Engine::Fields& f) {
    f("m_keyCategory", m_keyCategory);
    f("mh_butLink", mh_butLink);
    f("mh_transButtons", mh_transButtons);
    f("mmh_buttons", mmh_buttons);
}

// The colours come from the view root, so without one the link keeps the colour it has.
void ASubViewSetting::SetLinkColor(bool active) {
    IMirtViews* root = MirtViews::This();
    if (!root || !mh_butLink || !mh_butLink->text()) return;
    mh_butLink->text()->color = active ? root->GetButtonColorActive() : root->GetButtonColorDisabled();
}

void ASubViewSetting::Show() {
    SetLinkColor(true);
    gameObject()->SetActive(true);
}

void ASubViewSetting::Hide() {
    SetLinkColor(false);
    gameObject()->SetActive(false);
}

// The lookup key is the category directly followed by the caption key: category "page_" and key
// "site" give "page_site". No separator is added, so the category has to end with its own.
void ASubViewSetting::SetButtonTexts(const std::vector<const char*>& keys) {
    ILocales* locales = Locales::This();
    if (!locales) return;
    if (mmh_buttons.size() != keys.size())
        Engine::Debug::LogWarning(Engine::Str("Settings page '", gameObject()->name(), "' has ",
                                              mmh_buttons.size(), " buttons for ", keys.size(), " captions"));
    // Stops at the shorter list: with three buttons and four keys the last key is unused.
    for (size_t i = 0; i < mmh_buttons.size() && i < keys.size(); ++i)
        if (mmh_buttons[i]) mmh_buttons[i]->SetLanguage(locales->GetLocale(category() + keys[i]));
}

void ASubViewSetting::LayoutButtons(bool portrait, int fontSize) {
    if (mh_transButtons) {
        const Engine::Vector3 p = mh_transButtons->localPosition();
        mh_transButtons->SetLocalPosition({p.x, portrait ? -0.2f : 0.0f, p.z});
        // In portrait a button 0.89 wide under this group comes out 0.623 wide, as 0.89 x 0.7.
        const float scale = portrait ? 0.7f : 1.0f;
        mh_transButtons->SetLocalScale({scale, scale, mh_transButtons->localScale().z});
    }
    IViewResources* resources = ViewResources::This();
    for (AButton* button : mmh_buttons) {
        if (!button) continue;
        if (resources) button->SetBgSprite(resources->rect_180_angle_34_pivol_center());
        if (button->spRen()) button->spRen()->size = kButtonSize;
        // The collider gets the sprite's size so that the clickable area matches the drawn one.
        button->SetBgColliderSize(kButtonSize);
        if (button->text()) button->text()->fontSize = fontSize;
    }
}

}  // namespace Mirt::SDK::UI
