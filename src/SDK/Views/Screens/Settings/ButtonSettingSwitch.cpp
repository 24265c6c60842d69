/*
 * Runs a two-state switch from the click to the stored setting. SetStatus puts the knob, the
 * colours and the distance of the next slide in line with a state at once; IEClick animates from
 * there to the opposite state, settles it through SetStatus and then calls OnClick to write it.
 * The state stays the old one until the slide has ended.
 */
#include "SDK/Views/Screens/Settings/ButtonSettingSwitch.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/MirtCenter.h"
#include "SDK/Views/ViewResources.h"

namespace Mirt::SDK::UI {

void ButtonSettingSwitch::Bind(Engine::Fields& f) {
    AButton::Bind(f);
    f("mh_spRenIcon", mh_spRenIcon);
    f("mh_spRenSwitchPoint", mh_spRenSwitchPoint);
    f("mh_transSwitchPoint", mh_transSwitchPoint);
    f("m_posXFinish", m_posXFinish);
    f("m_status", m_status);
}

void ButtonSettingSwitch::SetKnobX(float x) {
    if (!mh_transSwitchPoint) return;
    const Engine::Vector3 p = mh_transSwitchPoint->localPosition();
    mh_transSwitchPoint->SetLocalPosition({x, p.y, p.z});
}

void ButtonSettingSwitch::SetTrackColor(Engine::Color color) {
    if (mh_spRen) mh_spRen->color = color;
}

// On puts the knob at 0.04 and the next travel at -0.08; off puts it at -0.04 and the travel at
// 0.08. m_status and m_posXFinish must change together, or the next slide would go the wrong way.
void ButtonSettingSwitch::SetStatus(bool status) {
    m_status = status;
    const float x = status ? _KNOB_X : -_KNOB_X;
    SetKnobX(x);
    m_posXFinish = -2 * x;
    SetTrackColor(ColorOf(status));
    if (mh_spRenIcon) mh_spRenIcon->color = ColorOf(status);
}

void ButtonSettingSwitch::SetLanguage(const std::string& text) {
    AButton::SetLanguage(text + ":");
}

void ButtonSettingSwitch::Layout() {
    IViewResources* resources = ViewResources::This();
    IViewResources_Settings* art = resources ? resources->iSettings() : nullptr;
    if (art) {
        // Any kind other than _MUSIC gets the sound icon.
        if (mh_spRenIcon) mh_spRenIcon->sprite = me_button == EButton::_MUSIC ? art->music() : art->sound();
        if (mh_spRen) mh_spRen->sprite = art->switchBg();
        if (mh_spRenSwitchPoint) mh_spRenSwitchPoint->sprite = art->switchPoint();
    }
    if (mh_text) mh_text->fontSize = 64;
}

void ButtonSettingSwitch::SetPortrait() {
    Layout();
}

void ButtonSettingSwitch::SetLandscape() {
    Layout();
}

// Progress t grows by 8.9 per second: at 0.016 s a frame that is about 0.142, so the slide takes
// eight steps.
Engine::Routine ButtonSettingSwitch::IEClick() {
    float t = 0;
    const Engine::Color from = ColorOf(m_status), to = ColorOf(!m_status);
    const float startX = mh_transSwitchPoint ? mh_transSwitchPoint->localPosition().x : 0;
    co_await Engine::NextFrame{};
    do {
        t += Engine::Time::deltaTime * _SPEED;
        SetKnobX(startX + t * m_posXFinish);
        SetTrackColor(Engine::Color::Lerp(from, to, t));
        // The step that reaches 1 does not wait for another frame, so the final state is set in
        // that same frame.
        if (t < 1) co_await Engine::NextFrame{};
    } while (t < 1);
    // The last step can carry t past 1 and the knob past its end. Half the travel is the exact end
    // position: -0.08 x 0.5 = -0.04.
    SetKnobX(m_posXFinish * 0.5f);
    // Must come before OnClick, which writes m_status as it then stands.
    SetStatus(!m_status);
    OnClick();
}

void ButtonSettingSwitch::OnClick() {
    if (MirtCenter* center = MirtCenter::Instance()) {
        if (me_button == EButton::_SOUND) center->SetSound(m_status);
        if (me_button == EButton::_MUSIC) center->SetMusic(m_status);
    } else {
        Engine::Debug::LogWarning("ButtonSettingSwitch: no SDK facade; the switch is not stored");
    }
    m_routine = {};
    mDL_onClick = nullptr;
}

}  // namespace Mirt::SDK::UI
