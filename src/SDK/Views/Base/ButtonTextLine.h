#pragma once
// A text link: the caption with an underline (mh_spRen) beneath it. Its tap area and underline follow the
// caption's measured width and anchor, so they stay under the text whatever its length.
#include "Engine/Text/TextMesh.h"
#include "SDK/Views/Base/AButton.h"

namespace Mirt::SDK::UI {

class ButtonTextLine : public AButton {
    COMPONENT_TYPE(ButtonTextLine)
public:
    Engine::Routine IEClick() override;
    void SetLanguage(const std::string& textLocale) override;
    void SetPortrait(Engine::TextAnchor eAnchor, int fontSize, float colliderSizeY);
    // Answers half the caption's width.
    float SetLandscape(Engine::TextAnchor eAnchor, int fontSize, float colliderSizeY);

private:
    float CaptionWidth() const;
    // Where the caption's middle lies from the object, given the anchor and width.
    float AnchorOffset(float width) const;
    float Layout(Engine::TextAnchor eAnchor, int fontSize, float colliderSizeY);
};

}  // namespace Mirt::SDK::UI
