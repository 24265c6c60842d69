#pragma once
// Drags a long column of content up and down with the finger, springs it back when pulled past either end,
// lets it coast after a swipe, and tells taps from drags so that buttons inside the content still work.
// The owner view calls OnUpdater every frame instead of its own tap dispatch. A release counts as a tap
// only when its press found a collider.
//
// Content shorter than the viewport springs back to its start from either end.
//
// The content's local y is 0 at the start (its top at the viewport's top) and grows while scrolling down
// into it; the viewport is the reference transform's world y (its top) and the collider's height.
#include <functional>

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/Routine.h"
#include "SDK/Views/Base/AButton.h"
#include "SDK/Views/Screens/AdUnits/IScroll.h"

namespace Engine {
class BoxCollider2D;
class Camera;
class Collider2D;
class Transform;
}  // namespace Engine

namespace Mirt::SDK::UI {

// The move step of a drag: the pointer's world position.
using OnMovingForward = std::function<void(Engine::Vector2 pressPoint)>;
// One frame of a running spring-back.
using GlueEffect = std::function<void()>;

class Scroll : public Engine::Behaviour, public IScroll {
    COMPONENT_TYPE(Scroll)
public:
    static constexpr float _DRAG_THRESHOLD = 0.013f;  // world units along the axis
    static constexpr float _TAP_RADIUS = 0.1f;
    static constexpr float _SPRING_SPEED = 3.4f;  // about 0.29 s
    static constexpr float _COAST_SPEED = 1.22f;
    static constexpr float _COAST_DIVISOR = 80;

    Engine::Camera* m_camera = nullptr;
    bool m_isVertical = true;
    Engine::Transform* mh_trans = nullptr;               // its world y is the viewport's top
    Engine::BoxCollider2D* mh_colliderScroll = nullptr;  // its height is the viewport's height
    Engine::Transform* mh_transParentPoint = nullptr;    // the content that moves
    Engine::Transform* mh_transPointTopLeft = nullptr;
    Engine::Transform* mh_transPointBottonRight = nullptr;
    float m_pointStart = 0;
    float m_pointEnd = 0;
    Engine::Vector2 m_downPoint;
    Engine::Vector2 m_parentPointDown;
    Engine::Collider2D* m_collider2D = nullptr;
    Scroll* mc_scroll = nullptr;  // the scroll being dragged or springing back
    Engine::Vector2 m_scrollDown;
    Engine::Vector2 m_scrollPress;
    bool m_isMoving = false;
    bool m_isMovingAuto = false;
    OnMovingForward mDel_onMovingForward;
    UI::GlueEffect GlueEffect;
    UI::OnClick OnClick;     // the owner view's click callback
    float m_touchDelta = 0;  // screen pixels per second at the last drag frame
    float m_forceImpulseForward = 1;
    float m_effectPointStart = 0;
    float m_effectPointEnd = 0;
    float m_effectTime = 0;

    void Bind(Engine::Fields& f) override;

    // IScroll
    void Init(UI::OnClick onClick) override;
    // Back to the top; pointEnd (negative) is the content's end below its top.
    void SetPositionStart(float pointEnd) override;
    void SetColliderSize(Engine::Vector2 size, Engine::Vector2 offSet) override;
    void OnUpdater() override;

    bool isVertical() const { return m_isVertical; }
    const OnMovingForward& delOnMovingForward() const { return mDel_onMovingForward; }

    // Starts a drag on this scroll from the given pointer world position.
    void CheckScrollForward(Engine::Vector2 downPoint);
    void MovingY(Engine::Vector2 pressPoint);
    // At the end of a drag: spring back past either end, else coast. True when it chose a spring-back.
    bool CheckEffect(float timeDelta);

private:
    bool HasGeometry() const;
    float ViewportBottom() const;
    void SetContentY(float y);
    void Effect();
    Engine::Routine IEImpulse(float timeDelta);
    static float LerpScroll(float t);
};

}  // namespace Mirt::SDK::UI
