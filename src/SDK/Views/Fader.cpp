/*
 * Runs a fade from two stored callbacks: a step that Update calls each frame until it answers
 * true, and a finish called once after that. The starting methods fill both through SetCallBack,
 * which also sets the first alpha and switches the object on. A full cycle starts its second fade
 * from the finish of the first. Init has to run before any fade, as it stores the object that is
 * switched on and off.
 */
#include "SDK/Views/Fader.h"

#include "Engine/Core/Time.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "SDK/Views/ViewResources.h"

namespace Mirt::SDK::UI {

void Fader::Bind(Engine::Fields& f) {
    f("mh_sprite", mh_sprite);
    f("mac_color", mac_color);
    f("mh_boxCollider", mh_boxCollider);
    f("m_isFaderBlack", m_isFaderBlack);
    f("m_step", m_step);
}

void Fader::Init() {
    // A second fader still works but is not the one others reach.
    if (!mi_this) mi_this = this;
    SetAlpha(0);
    mh_obj = gameObject();
    // Inactive between fades, so the full-screen collider takes no taps then.
    mh_obj->SetActive(false);
}

void Fader::SetOrientation(Engine::Vector2 screenFullSize) {
    IViewResources* resources = ViewResources::This();
    if (mh_sprite) {
        if (resources) mh_sprite->sprite = resources->rect_180_angle_0_pivol_center();
        mh_sprite->size = screenFullSize;
    }
    if (mh_boxCollider) mh_boxCollider->size = screenFullSize;
}

void Fader::SetAlpha(float alpha) {
    if (mh_sprite) mh_sprite->color = {0, 0, 0, alpha};
}

void Fader::Prepair(float alpha) {
    SetAlpha(alpha);
    // The step starts level with the alpha, so the next fade counts from the right end.
    m_step = alpha;
}

void Fader::SetCallBack(FaderActionType faderActionType, OnFader faderActionFinish, float alpha) {
    mDL_faderActionType = std::move(faderActionType);
    mDL_faderActionFinish = std::move(faderActionFinish);
    Prepair(alpha);
    if (mh_obj) mh_obj->SetActive(true);
}

bool Fader::FaderActionUp() {
    // At 0.02 s a frame the step grows by about 0.025: 41 frames bring it to about 1.01, and the
    // 42nd sets it to 1 and reports the end.
    if (m_step < 1) {
        // May pass 1 on this frame; the next one settles it.
        m_step += Engine::Time::deltaTime * _SPEED;
        SetAlpha(mac_color.Evaluate(m_step));
        return false;
    }
    m_step = 1;
    SetAlpha(mac_color.Evaluate(1));
    m_isFaderBlack = true;
    return true;
}

bool Fader::FaderActionDown() {
    if (m_step > 0) {
        m_step -= Engine::Time::deltaTime * _SPEED;
        SetAlpha(mac_color.Evaluate(m_step));
        return false;
    }
    m_step = 0;
    SetAlpha(mac_color.Evaluate(0));
    m_isFaderBlack = false;
    // Hidden before Update calls the finish, so a finish that starts another fade can switch the
    // object on again.
    if (mh_obj) mh_obj->SetActive(false);
    return true;
}

void Fader::Update() {
    if (!mDL_faderActionType || !mDL_faderActionType()) return;
    // Cleared before the finish runs, so that the finish may start the next fade. The finish is called
    // from a copy: starting the next fade replaces the stored one while it runs.
    mDL_faderActionType = nullptr;
    OnFader finish = mDL_faderActionFinish;
    if (finish) finish();
}

void Fader::StartingTo50(OnFader onFader50) {
    SetCallBack([this] { return FaderActionUp(); },
                [onFader50 = std::move(onFader50)] {
                    if (onFader50) onFader50();
                },
                0);
}

void Fader::StartingFrom50(OnFader onFader100) {
    SetCallBack([this] { return FaderActionDown(); },
                [onFader100 = std::move(onFader100)] {
                    if (onFader100) onFader100();
                },
                1);
}

void Fader::StartingTo100(OnFader onFader50, OnFader onFader100) {
    SetCallBack([this] { return FaderActionUp(); },
                [this, onFader50 = std::move(onFader50), onFader100 = std::move(onFader100)] {
                    // Forces full black whatever the curve gives at 1, before onFader50 changes
                    // what lies beneath.
                    Prepair(1);
                    if (onFader50) onFader50();
                    // Comes after onFader50, so it replaces any fade which that callback started
                    // on this fader.
                    SetCallBack([this] { return FaderActionDown(); },
                                [onFader100] {
                                    if (onFader100) onFader100();
                                },
                                1);
                },
                0);
}

void Fader::BlackToTransparent(OnFader onFader) {
    // The flag is set only on the frame that settles at black, so a call while the screen is still
    // darkening goes straight to onFader.
    if (m_isFaderBlack) {
        StartingFrom50(std::move(onFader));
        return;
    }
    if (onFader) onFader();
}

}  // namespace Mirt::SDK::UI
