#pragma once
// An answer button of the parental gate: its caption is the candidate sum it offers, so it has no locale
// text of its own.
#include "SDK/Views/Base/AButton.h"

namespace Mirt::SDK::UI {

class ParentControlButton : public AButton {
    COMPONENT_TYPE(ParentControlButton)
public:
    int m_number = 0;

    int number() const { return m_number; }

    void Bind(Engine::Fields& f) override;
    // Stores the number and shows it as the caption.
    void SetNumber(int number);
    void SetSprite(Engine::Sprite* sprite, Engine::Vector2 colliderSize);
    void SetLanguage(const std::string&) override {}
};

}  // namespace Mirt::SDK::UI
