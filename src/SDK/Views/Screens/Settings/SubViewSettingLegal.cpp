/*
 * Captions the legal page's two buttons and opens the text that belongs to the clicked one, giving
 * the text view callbacks that pause and resume the settings.
 */
#include "SDK/Views/Screens/Settings/SubViewSettingLegal.h"

#include "Engine/Core/Log.h"
#include "SDK/Views/Screens/Settings/ViewSettings.h"
#include "SDK/Views/Screens/ViewLegal.h"

namespace Mirt::SDK::UI {

// The first page initialised stays the one in mi_this. Hide also sets the tab link to the disabled
// colour.
void SubViewSettingLegal::Init() {
    if (!mi_this) mi_this = this;
    Hide();
}

void SubViewSettingLegal::SetLanguage() {
    SetButtonTexts({"privacyPolicy", "termsOfUse"});
}

void SubViewSettingLegal::SetPortrait() {
    LayoutButtons(true, 50);
}

void SubViewSettingLegal::SetLandscape() {
    LayoutButtons(false, 54);
}

IASubViewSetting* SubViewSettingLegal::Activated() {
    Show();
    return this;
}

void SubViewSettingLegal::OnClick(AButton* aButton) {
    if (!aButton) return;
    const EButton kind = aButton->eButton();
    // The kind is handed on to choose the text, so other buttons must stop here.
    if (kind != EButton::_PRIVACY_POLICY && kind != EButton::_TERMS_OF_USE) return;
    IViewLegal* legal = ViewLegal::This();
    if (!legal) {
        Engine::Debug::LogWarning("Settings: no legal text view in the views");
        return;
    }
    // The callbacks look the settings up when they run and hold no pointer, so they do nothing if
    // the settings are gone by then.
    legal->Show(
        kind,
        [] {
            if (IViewSettings* s = ViewSettings::This()) s->SetPause(true);
        },
        [] {
            if (IViewSettings* s = ViewSettings::This()) s->SetPause(false);
        });
}

}  // namespace Mirt::SDK::UI
