#pragma once
// The settings' support page: an idea or a problem, both sent through the maker's review page for this
// app.
#include <string>

#include "SDK/Views/Screens/Settings/ASubViewSetting.h"

namespace Mirt::SDK::UI {

class SubViewSettingSupport : public ASubViewSetting {
    COMPONENT_TYPE(SubViewSettingSupport)
public:
    static inline IASubViewSetting* mi_this = nullptr;

    void Init() override;
    void SetLanguage() override;
    void SetPortrait() override;
    void SetLandscape() override;
    IASubViewSetting* Activated() override;
    void OnClick(AButton* aButton) override;

    // urlYourSite + "/review?id=" + the app's store id.
    static std::string ReviewUrl();
};

}  // namespace Mirt::SDK::UI
