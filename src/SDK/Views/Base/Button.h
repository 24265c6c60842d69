#pragma once
// A button that reports at once: no press animation, no busy guard.
#include "SDK/Views/Base/AButton.h"

namespace Mirt::SDK::UI {

class Button : public AButton {
    COMPONENT_TYPE(Button)
public:
    void Click(UI::OnClick onClick) override;
    void OnClick() override {}
    void SetLanguage(const std::string&) override {}
};

}  // namespace Mirt::SDK::UI
