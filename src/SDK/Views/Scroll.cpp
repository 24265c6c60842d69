#include "SDK/Views/Scroll.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "SDK/Views/MirtViews.h"

namespace Mirt::SDK::UI {
using Engine::Vector2;

// Only the references and limits set from outside are bound; the gesture and spring-back state is
// left out because OnUpdater and CheckEffect rebuild it.
void Scroll::Bind(Engine::Fields& f) {
    f("m_camera", m_camera);
    f("m_isVertical", m_isVertical);
    f("mh_trans", mh_trans);
    f("mh_colliderScroll", mh_colliderScroll);
    f("mh_transParentPoint", mh_transParentPoint);
    f("mh_transPointTopLeft", mh_transPointTopLeft);
    f("mh_transPointBottonRight", mh_transPointBottonRight);
    f("m_pointStart", m_pointStart);
    f("m_pointEnd", m_pointEnd);
}

void Scroll::Init(UI::OnClick onClick) {
    OnClick = std::move(onClick);
}

// Logs on each failed call, so callers simply return when it is false.
bool Scroll::HasGeometry() const {
    if (mh_trans && mh_colliderScroll && mh_transParentPoint && mh_transPointTopLeft &&
        mh_transPointBottonRight)
        return true;
    Engine::Debug::LogError(Engine::Str("Scroll on '", gameObject()->path(),
                                        "' lacks its viewport, content or markers; it does not move"));
    return false;
}

// World y of the viewport's lower edge: a top at 5 and a height of 8 give -3.
float Scroll::ViewportBottom() const {
    return mh_trans->position().y - mh_colliderScroll->size.y;
}

void Scroll::SetContentY(float y) {
    Engine::Vector3 p = mh_transParentPoint->localPosition();
    mh_transParentPoint->SetLocalPosition({p.x, y, p.z});
}

void Scroll::SetPositionStart(float pointEnd) {
    m_pointStart = 0;
    m_pointEnd = pointEnd;
    // Both limits are stored before this check, so they are kept even when the markers cannot be
    // placed.
    if (!HasGeometry()) return;
    SetContentY(0);
    Engine::Vector3 topLeft = mh_transPointTopLeft->localPosition();
    mh_transPointTopLeft->SetLocalPosition({topLeft.x, 0, topLeft.z});
    Engine::Vector3 bottomRight = mh_transPointBottonRight->localPosition();
    mh_transPointBottonRight->SetLocalPosition({topLeft.x, pointEnd, bottomRight.z});
}

void Scroll::SetColliderSize(Vector2 size, Vector2 offSet) {
    if (!mh_colliderScroll) return;
    mh_colliderScroll->size = size;
    mh_colliderScroll->offset = offSet;
}

void Scroll::OnUpdater() {
    // While a spring-back runs, this branch returns early and no input is read, so a press cannot
    // interrupt it.
    if (m_isMovingAuto) {
        if (mc_scroll && mc_scroll->GlueEffect) {
            // A copy: the frame may end the spring-back and clear the stored one.
            UI::GlueEffect frame = mc_scroll->GlueEffect;
            frame();
        } else {
            // Reached one frame after the effect cleared itself. Resetting mc_scroll here is what
            // lets the next press through.
            m_isMoving = false;
            m_isMovingAuto = false;
            m_collider2D = nullptr;
            mc_scroll = nullptr;
        }
        return;
    }
    if (!m_camera) return;
    auto pointer = [this] {
        Engine::Vector3 w = m_camera->ScreenToWorldPoint(Engine::Input::mousePosition());
        return Vector2{w.x, w.y};
    };

    if (Engine::Input::GetMouseButtonDown(0) && !mc_scroll) {
        Vector2 at = pointer();
        m_collider2D = Engine::Physics2D::OverlapPoint(at);
        if (m_collider2D) m_scrollDown = at;
    } else if (Engine::Input::GetMouseButton(0) && m_collider2D) {
        m_scrollPress = pointer();
        if (!m_isMoving) {
            // Looked up on the pressed object, so its own axis setting decides which movement
            // counts. Without a Scroll there, no drag starts and the release may still be a tap.
            Scroll* scroll = m_collider2D->gameObject()->GetComponent<Scroll>();
            const float moved = scroll && scroll->m_isVertical ? m_scrollPress.y - m_scrollDown.y
                                                               : m_scrollPress.x - m_scrollDown.x;
            if (scroll && std::fabs(moved) > _DRAG_THRESHOLD) {
                // Passes the press point, not the current one, so the content also catches up with
                // the movement made before the threshold. A press at y 2.00 starts no drag at 2.01
                // but does at 2.02.
                scroll->CheckScrollForward(m_scrollDown);
                mc_scroll = scroll;
                m_isMoving = true;
            }
        } else if (mc_scroll) {
            if (Engine::Input::touchCount() > 0) {
                Engine::Touch touch = Engine::Input::GetTouch(0);
                // Speed in pixels per second: 30 pixels in 0.02 s give 1500. The check avoids
                // dividing by a zero time step.
                m_touchDelta = touch.deltaTime > 0 ? touch.deltaPosition.magnitude() / touch.deltaTime : 0;
            }
            if (mc_scroll->mDel_onMovingForward) mc_scroll->mDel_onMovingForward(m_scrollPress);
        }
    } else if (Engine::Input::GetMouseButtonUp(0)) {
        m_scrollPress = pointer();
        if (!m_isMoving || !mc_scroll) {
            mc_scroll = nullptr;
            // A press that found nothing starts nothing, not even a tap.
            if (!m_collider2D || (m_scrollPress - m_scrollDown).magnitude() >= _TAP_RADIUS) return;
            // The button is searched for under the release point, and its click goes to this
            // instance's callback, not to one of the pressed Scroll.
            Engine::Collider2D* hit = Engine::Physics2D::OverlapPoint(m_scrollPress);
            if (IAButton* button = hit ? AButton::Of(hit->gameObject()) : nullptr) button->Click(OnClick);
            return;
        }
        // One last move to the release point, so that CheckEffect judges the final position.
        if (mc_scroll->mDel_onMovingForward) mc_scroll->mDel_onMovingForward(m_scrollPress);
        if (mc_scroll->CheckEffect(m_touchDelta)) {
            // mc_scroll stays set, since the branch at the top steps its GlueEffect from the next
            // frame on.
            m_isMovingAuto = true;
        } else {
            // A coast runs as a routine of its own, so the gesture can be closed at once.
            m_isMoving = false;
            mc_scroll = nullptr;
        }
    }
}

void Scroll::CheckScrollForward(Vector2 downPoint) {
    // The horizontal direction is used by no view; its drag does not move anything.
    if (m_isVertical)
        mDel_onMovingForward = [this](Vector2 pressPoint) { MovingY(pressPoint); };
    else
        mDel_onMovingForward = [](Vector2) {};
    // MovingY adds the pointer's distance from this point to the content position saved below.
    m_downPoint = downPoint;
    if (mh_transParentPoint) {
        Engine::Vector3 p = mh_transParentPoint->localPosition();
        m_parentPointDown = {p.x, p.y};
    }
}

void Scroll::MovingY(Vector2 pressPoint) {
    if (!mh_transParentPoint) return;
    m_forceImpulseForward = pressPoint.y < m_downPoint.y ? -1.0f : 1.0f;
    // Works from the saved start instead of adding up steps, so no error builds up. Content at 3,
    // pressed at 1 and now at 1.5, goes to 3.5.
    SetContentY(m_parentPointDown.y + (pressPoint.y - m_downPoint.y));
}

bool Scroll::CheckEffect(float timeDelta) {
    GlueEffect = nullptr;
    if (!m_isVertical || !HasGeometry()) return false;
    const float top = mh_trans->position().y;
    const float height = mh_colliderScroll->size.y;
    const float contentY = mh_transParentPoint->localPosition().y;
    if (top > mh_transParentPoint->position().y) {
        // Pulled down past the start.
        m_effectTime = 0;
        m_effectPointStart = contentY;
        m_effectPointEnd = m_pointStart;
        GlueEffect = [this] { Effect(); };
    } else if (!(mh_transPointBottonRight->position().y > ViewportBottom())) {
        // The end is still below the viewport: let it run on.
        StartRoutine(IEImpulse(timeDelta));
        return false;
    } else {
        // The end was pulled above the viewport's bottom. Content shorter than the viewport goes back to
        // its start, not below it.
        m_effectTime = 0;
        m_effectPointStart = contentY;
        m_effectPointEnd = std::max(m_pointStart, -m_pointEnd - height);
        GlueEffect = [this] { Effect(); };
    }
    return true;
}

float Scroll::LerpScroll(float t) {
    IMirtViews* root = MirtViews::This();
    // Without the root's curve, a straight line.
    return root ? root->acLerpScroll().Evaluate(t) : t;
}

void Scroll::Effect() {
    m_effectTime += Engine::Time::deltaTime * _SPRING_SPEED;
    // Clamped so that a curve leaving 0 to 1 cannot carry the content beyond its target.
    const float k = std::clamp(LerpScroll(m_effectTime), 0.0f, 1.0f);
    SetContentY(m_effectPointStart + (m_effectPointEnd - m_effectPointStart) * k);
    if (m_effectTime > 1) {
        SetContentY(m_effectPointEnd);
        // An empty GlueEffect tells OnUpdater that the spring-back is over.
        GlueEffect = nullptr;
    }
}

Engine::Routine Scroll::IEImpulse(float timeDelta) {
    const int screenHeight = Engine::Screen::height();
    const float speed = screenHeight > 0 ? timeDelta / static_cast<float>(screenHeight) / _COAST_DIVISOR : 0;
    float t = 1;
    float impulse = 1;
    co_await Engine::NextFrame{};
    for (;;) {
        t -= Engine::Time::deltaTime * _COAST_SPEED;
        impulse -= Engine::Time::deltaTime;
        // A step per frame, not scaled by the frame time.
        const float y = mh_transParentPoint->localPosition().y;
        SetContentY(y + m_forceImpulseForward * impulse * speed * LerpScroll(t));
        if (mh_transPointBottonRight->position().y > ViewportBottom()) {
            SetContentY(std::max(m_pointStart,
                                 -mh_transPointBottonRight->localPosition().y - mh_colliderScroll->size.y));
            co_return;
        }
        if (mh_transParentPoint->localPosition().y < 0) {
            SetContentY(0);
            co_return;
        }
        if (!(t > 0)) co_return;
        co_await Engine::NextFrame{};
    }
}

}  // namespace Mirt::SDK::UI
