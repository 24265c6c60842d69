#pragma once
// Base of the SDK's screens: while shown, it finds the button under a tap and has it report the click
// back to the view. Texts are looked up as the view's category followed by a fixed key.
#include <functional>
#include <string>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {
class Collider2D;
}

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

protected:
    // The collider under a press that began this frame, through the view camera; none without a press.
    static Engine::Collider2D* PressedCollider();
    // Fades to black, runs atBlack there and fades back; without the fader atBlack runs at once.
    static void SwapAtBlack(std::function<void()> atBlack);
    // The screen-corner close button of the full-screen views: the store's closed_full sprite, its size
    // as the tap area, 0.08 (portrait) or 0.21 (landscape) inside the right edge.
    static void PlaceCloseButton(AButton* button, bool portrait);
};

}  // namespace Mirt::SDK::UI
