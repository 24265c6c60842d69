#pragma once
// A page of the settings screen. Its tab link in the top bar shows in the active colour while the page is
// on screen. Every page holds a group of full-width buttons with captions from its own locale category,
// laid out alike in portrait and landscape: one column (the switches side by side, caption over track),
// which fits both the portrait scale 0.7 and the landscape top bar.
#include <string>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "SDK/Views/Base/AButton.h"

namespace Engine {
class Transform;
}

namespace Mirt::SDK::UI {

class ButtonTextLine;

class IASubViewSetting {
public:
    virtual ~IASubViewSetting() = default;
    virtual void OnClick(AButton* aButton) = 0;
    // Shows the page and answers it.
    virtual IASubViewSetting* Activated() = 0;
    virtual void Deactivated() = 0;
};

class ASubViewSetting : public Engine::Behaviour, public IASubViewSetting {
public:
    static constexpr const char* kTypeName = "ASubViewSetting";

    std::string m_keyCategory;
    ButtonTextLine* mh_butLink = nullptr;          // the page's tab link
    Engine::Transform* mh_transButtons = nullptr;  // the button group
    std::vector<AButton*> mmh_buttons;

    const std::string& category() const { return m_keyCategory; }

    void Bind(Engine::Fields& f) override;

    virtual void Init() = 0;
    virtual void SetLanguage() = 0;
    virtual void SetPortrait() = 0;
    virtual void SetLandscape() = 0;

    void Show();
    void Hide();
    void Deactivated() override { Hide(); }

protected:
    // Captions of mmh_buttons, key i for button i.
    void SetButtonTexts(const std::vector<const char*>& keys);
    void LayoutButtons(bool portrait, int fontSize);
    void SetLinkColor(bool active);
};

}  // namespace Mirt::SDK::UI
