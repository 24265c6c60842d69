#pragma once
// Base of the SDK's tappable sprites: a short scale "press" before the click is reported, and a busy guard
// so that a press already running swallows further taps. A button switched off in the middle of its press
// is no longer busy. The settings' play and page buttons and the screens' close buttons are plain AButtons.
#include <functional>
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Routine.h"
#include "SDK/Views/Base/EButton.h"

namespace Engine {
class BoxCollider2D;
class GameObject;
class Sprite;
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace Engine

namespace Mirt::SDK::UI {

class AButton;
using OnClick = std::function<void(AButton* button)>;

class IAButton {
public:
    virtual ~IAButton() = default;
    virtual void Click(UI::OnClick onClick) = 0;
};

// Placed on its own it is the plain pressable button: sprite, caption, press animation.
class AButton : public Engine::Behaviour, public IAButton {
    COMPONENT_TYPE(AButton)
public:
    // Press progress per second: the press takes about 0.23 s.
    static constexpr float _CLICK_SPEED = 4.44f;

    EButton me_button = EButton::_NONE;
    float m_clickScaleHeight = 0;  // scale = 1 + curve x this
    Engine::Transform* mh_trans = nullptr;
    Engine::SpriteRenderer* mh_spRen = nullptr;
    Engine::BoxCollider2D* mh_boxCollider = nullptr;
    Engine::TextMesh* mh_text = nullptr;  // absent on buttons without a caption
    Engine::RoutineHandle m_routine;      // set while the press runs: the button is busy
    UI::OnClick mDL_onClick;

    // The first component of the object that is a button; null for none.
    static IAButton* Of(Engine::GameObject* object);

    EButton eButton() const { return me_button; }
    Engine::Transform* trans() const { return mh_trans; }
    Engine::SpriteRenderer* spRen() const { return mh_spRen; }
    Engine::BoxCollider2D* boxCollider() const { return mh_boxCollider; }
    Engine::TextMesh* text() const { return mh_text; }

    void Bind(Engine::Fields& f) override;
    void OnDisable() override;

    virtual Engine::Routine IEClick();
    // Reports the press; the button stays busy until the callback has returned.
    virtual void OnClick();
    virtual void SetLanguage(const std::string& textLocale);
    // Ignored while busy.
    void Click(UI::OnClick onClick) override;

    void SetBgSprite(Engine::Sprite* sprite);
    void SetBgColliderSize(Engine::Vector2 colliderSize);

protected:
    Engine::Transform* Scaled();
};

}  // namespace Mirt::SDK::UI
