#pragma once
// Base of the SDK's screens: while shown, it finds the button under a tap and has it report the click
// back to the view. Texts are looked up as the view's category followed by a fixed key.
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Mirt::SDK::UI {

class AButton;

class IAView {
public:
    virtual ~IAView() = default;
    virtual void OnClick(AButton* aButton) = 0;
    virtual void SetLanguage() = 0;
    virtual void SetPortrait() = 0;
    virtual void SetLandscape() = 0;
};

class AView : public Engine::Behaviour, public IAView {
public:
    std::string m_keyCategory;  // prefix of every locale key of this view

    const std::string& category() const { return m_keyCategory; }

    void Bind(Engine::Fields& f) override;
    // The per-frame tick: a hidden view gets none, and so no taps.
    void Update() override { OnUpdate(); }

    virtual void Init() = 0;
    // Default tap dispatch; views that scroll hand the frame to their scroll instead.
    virtual void OnUpdate();
    virtual void Show();
    virtual void Hide();
};

}  // namespace Mirt::SDK::UI
