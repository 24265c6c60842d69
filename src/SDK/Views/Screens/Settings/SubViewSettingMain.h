#pragma once
// The settings' main page: the music and sound switches, the language chooser with the current flag, the
// maker's other games, the maker's site and the store page.
#include "SDK/Views/Screens/Settings/ASubViewSetting.h"
#include "SDK/Views/Screens/Settings/ButtonSettingSwitch.h"

namespace Mirt::SDK::UI {

class SubViewSettingMain : public ASubViewSetting {
    COMPONENT_TYPE(SubViewSettingMain)
public:
    static inline IASubViewSetting* mi_this = nullptr;

    ButtonSettingSwitch* mc_butMusic = nullptr;
    ButtonSettingSwitch* mc_butSound = nullptr;
    Engine::SpriteRenderer* mh_butLanguageFlag = nullptr;

    void Bind(Engine::Fields& f) override;

    void Init() override;
    void SetLanguage() override;
    void SetPortrait() override;
    void SetLandscape() override;
    IASubViewSetting* Activated() override;
    void OnClick(AButton* aButton) override;

private:
    static bool HasLanguageChoice();
    AButton* LanguageButton() const;
};

}  // namespace Mirt::SDK::UI
