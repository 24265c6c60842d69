#pragma once
// The settings' legal page: the privacy policy and the terms of use, each opening its text.
#include "SDK/Views/Screens/Settings/ASubViewSetting.h"

namespace Mirt::SDK::UI {

class SubViewSettingLegal : public ASubViewSetting {
    COMPONENT_TYPE(SubViewSettingLegal)
public:
    static inline IASubViewSetting* mi_this = nullptr;

    void Init() override;
    void SetLanguage() override;
    void SetPortrait() override;
    void SetLandscape() override;
    IASubViewSetting* Activated() override;
    void OnClick(AButton* aButton) override;
};

}  // namespace Mirt::SDK::UI
