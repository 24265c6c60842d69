/*
 * Drives the main settings page: two switches, a language button with a flag, and buttons that
 * hand their action to the SDK facade. Activated brings the switches and the language button's
 * colour up to date before the page appears. Clicks arrive in OnClick and are told apart by button
 * kind, while captions are assigned by position. The switches store their settings themselves, so
 * OnClick has no case for them.
 */
#include "SDK/Views/Screens/Settings/SubViewSettingMain.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/SpriteRenderer.h"
#include "SDK/MirtCenter.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/Screens/Settings/ViewSettings.h"
#include "SDK/Views/Screens/ViewLanguages.h"

namespace Mirt::SDK::UI {

void SubViewSettingMain::Bind(Engine::Fields& f) {
    ASubViewSetting::Bind(f);
    f("mc_butMusic", mc_butMusic);
    f("mc_butSound", mc_butSound);
    f("mh_butLanguageFlag", mh_butLanguageFlag);
}

void SubViewSettingMain::Init() {
    if (!mi_this) mi_this = this;
    Hide();
}

void SubViewSettingMain::SetLanguage() {
    ILocales* locales = Locales::This();
    if (!locales) return;
    if (mc_butMusic) mc_butMusic->SetLanguage(locales->GetLocale(category() + "music"));
    if (mc_butSound) mc_butSound->SetLanguage(locales->GetLocale(category() + "sound"));
    // The flag follows the saved language; if that language is not available, the sprite becomes
    // null.
    if (mh_butLanguageFlag) mh_butLanguageFlag->sprite = locales->GetLanguageFlag(locales->GetLanguage());
    // Captions go by index, so mmh_buttons has to hold the language, more games, site and rate
    // buttons in this order.
    SetButtonTexts({"language", "moreGames", "site", "rateNow"});
}

void SubViewSettingMain::SetPortrait() {
    LayoutButtons(true, 55);
    if (mc_butMusic) mc_butMusic->SetPortrait();
    if (mc_butSound) mc_butSound->SetPortrait();
}

void SubViewSettingMain::SetLandscape() {
    LayoutButtons(false, 65);
    if (mc_butMusic) mc_butMusic->SetLandscape();
    if (mc_butSound) mc_butSound->SetLandscape();
}

// One language leaves nothing to choose, so two are needed. Both the button's colour and its click
// ask here, which keeps look and behaviour in agreement.
bool SubViewSettingMain::HasLanguageChoice() {
    ILocales* locales = Locales::This();
    return locales && locales->languagesAvailable().size() >= 2;
}

// Searches by kind, not by index, and gives null when the page has no such button.
AButton* SubViewSettingMain::LanguageButton() const {
    for (AButton* button : mmh_buttons)
        if (button && button->eButton() == EButton::_LANGUAGE) return button;
    return nullptr;
}

// The switches are read from the facade on each activation, so a change made elsewhere shows up
// when the page is opened again. Without a facade they keep their last state.
IASubViewSetting* SubViewSettingMain::Activated() {
    if (IMirtCenter* center = MirtCenter::This()) {
        if (mc_butMusic) mc_butMusic->SetStatus(center->GetMusic());
        if (mc_butSound) mc_butSound->SetStatus(center->GetSound());
    }
    IMirtViews* root = MirtViews::This();
    AButton* language = LanguageButton();
    if (root && language && language->spRen())
        language->spRen()->color =
            HasLanguageChoice() ? root->GetButtonColorActive() : root->GetButtonColorDisabled();
    // Shown last, so that the page appears with its switches and colour already set.
    Show();
    return this;
}

void SubViewSettingMain::OnClick(AButton* aButton) {
    if (!aButton) return;
    MirtCenter* center = MirtCenter::Instance();
    switch (aButton->eButton()) {
        case EButton::_LANGUAGE: {
            // The disabled colour alone does not stop clicks, so the choice is tested again here.
            if (!HasLanguageChoice()) return;
            IViewLanguages* chooser = ViewLanguages::This();
            if (!chooser) {
                Engine::Debug::LogWarning("Settings: no language chooser in the views");
                return;
            }
            // The chooser gets one callback that pauses the settings and one that resumes them;
            // each finds the settings anew and tolerates their absence.
            chooser->Show(
                [] {
                    if (IViewSettings* s = ViewSettings::This()) s->SetPause(true);
                },
                [] {
                    if (IViewSettings* s = ViewSettings::This()) s->SetPause(false);
                });
            break;
        }
        case EButton::_MORE_GAMES:
            // This and the next two actions do nothing without a facade.
            if (center) center->MoreGames();
            break;
        case EButton::_SITE:
            if (center) center->OpenSite();
            break;
        case EButton::_RATE:
            if (center) center->RateAppGotoMarket();
            break;
        default:
            break;
    }
}

}  // namespace Mirt::SDK::UI
