/*
 * Shows one language entry: Init stores the flag and id, and SetLanguage builds the caption's key
 * from that id, so Init has to come first. Both orientations share one placement.
 */
#include "SDK/Views/Base/LanguagesButton.h"

#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/Transform.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/ViewResources.h"

namespace Mirt::SDK::UI {

void LanguagesButton::Bind(Engine::Fields& f) {
    AButton::Bind(f);
    f("mh_sprFlag", mh_sprFlag);
    f("m_languageID", m_languageID);
}

void LanguagesButton::Init(float, float, int languageID, Engine::Sprite* iconFlag) {
    if (mh_sprFlag) mh_sprFlag->sprite = iconFlag;
    m_languageID = languageID;
}

void LanguagesButton::SetActive() {
    if (IMirtViews* root = MirtViews::This(); root && mh_spRen)
        mh_spRen->color = root->GetButtonColorActive();
}

void LanguagesButton::SetDisabled() {
    if (IMirtViews* root = MirtViews::This(); root && mh_spRen)
        mh_spRen->color = root->GetButtonColorDisabled();
}

// Category "menu." and id 10 look up "menu.lan10". A key without a text is answered as itself and
// so becomes the caption; without the locale store the old caption stays.
void LanguagesButton::SetLanguage(const std::string& category) {
    if (ILocales* locales = Locales::This())
        AButton::SetLanguage(locales->GetLocale(category + "lan" + std::to_string(m_languageID)));
}

void LanguagesButton::Place(float posX, float posY) {
    if (IViewResources* resources = ViewResources::This())
        SetBgSprite(resources->rect_180_angle_34_pivol_center());
    // Sprite and tap area take the same size, so taps land exactly on what is drawn.
    if (mh_spRen) mh_spRen->size = _SIZE;
    SetBgColliderSize(_SIZE);
    Engine::Transform* t = mh_trans ? mh_trans : transform();
    t->SetLocalPosition({posX, posY, -0.1f});
}

void LanguagesButton::SetPortrait(float posX, float posY) {
    Place(posX, posY);
}

void LanguagesButton::SetLandscape(float posX, float posY) {
    Place(posX, posY);
}

}  // namespace Mirt::SDK::UI
