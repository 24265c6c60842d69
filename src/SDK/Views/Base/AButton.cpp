#include "SDK/Views/Base/AButton.h"

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/Views/MirtViews.h"

namespace Mirt::SDK::UI {

IAButton* AButton::Of(Engine::GameObject* object) {
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (auto* button = dynamic_cast<IAButton*>(c.get())) return button;
    return nullptr;
}

void AButton::Bind(Engine::Fields& f) {
    f("me_button", me_button);
    f("m_clickScaleHeight", m_clickScaleHeight);
    f("mh_trans", mh_trans);
    f("mh_spRen", mh_spRen);
    f("mh_boxCollider", mh_boxCollider);
    f("mh_text", mh_text);
}

void AButton::OnDisable() {
    // Switching the object off stops the press before it reports; without this the button would stay
    // busy for good.
    if (gameObject()->activeInHierarchy() || !m_routine) return;
    m_routine = {};
    mDL_onClick = nullptr;
    Scaled()->SetLocalScale({1, 1, 1});
}

Engine::Transform* AButton::Scaled() {
    return mh_trans ? mh_trans : transform();
}

Engine::Routine AButton::IEClick() {
    float t = 0;
    IMirtViews* root = MirtViews::This();
    // A copy: the press must not depend on the root outliving it. Without a root the button does not scale.
    const Engine::AnimationCurve curve = root ? root->acButtonClick() : Engine::AnimationCurve();
    co_await Engine::NextFrame{};
    for (;;) {
        t += Engine::Time::deltaTime * _CLICK_SPEED;
        const float scale = 1 + curve.Evaluate(t) * m_clickScaleHeight;
        Engine::Transform* trans = Scaled();
        trans->SetLocalScale({scale, scale, trans->localScale().z});
        if (t >= 1) break;
        co_await Engine::NextFrame{};
    }
    Scaled()->SetLocalScale({1, 1, 1});
    OnClick();
}

void AButton::OnClick() {
    // A copy: the callback may hand the button a new one.
    UI::OnClick callback = mDL_onClick;
    if (callback) callback(this);
    m_routine = {};
    mDL_onClick = nullptr;
}

void AButton::SetLanguage(const std::string& textLocale) {
    if (mh_text) mh_text->text = textLocale;
}

void AButton::Click(UI::OnClick onClick) {
    if (m_routine) return;
    mDL_onClick = std::move(onClick);
    m_routine = StartRoutine(IEClick());
}

void AButton::SetBgSprite(Engine::Sprite* sprite) {
    if (mh_spRen) mh_spRen->sprite = sprite;
}

void AButton::SetBgColliderSize(Engine::Vector2 colliderSize) {
    if (mh_boxCollider) mh_boxCollider->size = colliderSize;
}

}  // namespace Mirt::SDK::UI
