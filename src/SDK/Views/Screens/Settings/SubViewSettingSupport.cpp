/*
 * Puts two buttons on the support page and turns a tap on either into a web address opened through
 * the platform. The page starts hidden and shows when it is activated. Each accepted kind leads to
 * the same address, so the captions alone tell an idea from a problem.
 */
#include "SDK/Views/Screens/Settings/SubViewSettingSupport.h"

#include "Engine/Platform/Application.h"
#include "SDK/MirtCenter.h"
#include "SDK/VuviZaz.h"

namespace Mirt::SDK::UI {

void SubViewSettingSupport::Init() {
    if (!mi_this) mi_this = this;
    Hide();
}

void SubViewSettingSupport::SetLanguage() {
    SetButtonTexts({"supportSendIdea", "supportSendError"});
}

void SubViewSettingSupport::SetPortrait() {
    LayoutButtons(true, 54);
}

void SubViewSettingSupport::SetLandscape() {
    LayoutButtons(false, 60);
}

IASubViewSetting* SubViewSettingSupport::Activated() {
    Show();
    return this;
}

// The id is the application identifier for the Apple store and the package name otherwise; without
// the ads object nothing follows "id=".
std::string SubViewSettingSupport::ReviewUrl() {
    MirtCenter* center = MirtCenter::Instance();
    IVuviZaz* ads = VuviZaz::This();
    std::string appId;
    if (ads)
        appId = ads->eStoreType() == EStoreType::_APPLE ? Engine::Application::identifier()
                                                        : ads->GetPackageName();
    return (center ? center->urlYourSite() : std::string()) + "/review?id=" + appId;
}

void SubViewSettingSupport::OnClick(AButton* aButton) {
    if (!aButton) return;
    const EButton kind = aButton->eButton();
    if (kind != EButton::_PRIVACY_POLICY && kind != EButton::_TERMS_OF_USE) return;
    Engine::Application::OpenURL(ReviewUrl());
}

}  // namespace Mirt::SDK::UI
