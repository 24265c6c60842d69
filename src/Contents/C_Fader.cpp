/*
 * Drives the fade as a small state machine over m_isOn and m_step, advanced by Step on each
 * Update. Show climbs to black, runs its callback and waits for OnShow, which starts the way back;
 * Hide enters at OnShow directly and so begins at full black. Both close the click gate, and it
 * opens again only when a fade has run to its end. The direction and progress are static, so they
 * are shared by all faders.
 */
#include "Contents/C_Fader.h"

#include <exception>

#include "Contents/Other/C_Variable.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "SDK/VuviZaz.h"

void C_Fader::Bind(Engine::Fields& f) {
    f("m_spRen", m_spRen);
    f("m_speedFader", m_speedFader);
    f("mac_fader", mac_fader);
}

void C_Fader::OnDestroy() {
    // Only the registered fader clears the pointer; destroying another one leaves it in place.
    if (mc_this == this) mc_this = nullptr;
}

void C_Fader::SetAlpha(float alpha) {
    if (m_spRen) m_spRen->color = {0, 0, 0, alpha};
}

void C_Fader::Init() {
    if (!mc_this) mc_this = this;
    gameObject()->SetActive(false);
    SetAlpha(1);
}

void C_Fader::Show(OnFaderShow _onFaderShow, OnFaderHide _onFaderHide) {
    C_Variable::SetClik(false);
    ++m_fade;
    m_onFaderShow = std::move(_onFaderShow);
    m_onFaderHide = std::move(_onFaderHide);
    m_step = 0;
    m_isOn = true;
    gameObject()->SetActive(true);
}

void C_Fader::Hide(OnFaderHide _onFaderHide) {
    C_Variable::SetClik(false);
    ++m_fade;
    m_onFaderShow = nullptr;
    m_onFaderHide = std::move(_onFaderHide);
    OnShow(0);
}

void C_Fader::OnShow(int) {
    m_step = 1;
    m_isOn = false;
    gameObject()->SetActive(true);
}

void C_Fader::Update() {
    try {
        Step();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("qwERROR = ") + e.what());
    } catch (...) {
        Engine::Debug::LogError("qwERROR = unknown exception");
    }
}

void C_Fader::Step() {
    const float dt = Engine::Time::deltaTime;
    if (m_isOn) {
        if (m_step < 1) {
            // At the default speed of 0.89 the way to black takes about 1.12 seconds. The way back
            // runs at 0.8 of that speed, 0.712, and takes about 1.4.
            m_step += dt * m_speedFader;
            SetAlpha(mac_fader.Evaluate(m_step));
            return;
        }
        // This is also the waiting state while an interstitial is open, because the callback has
        // been cleared by then.
        if (!m_onFaderShow) return;  // black until someone turns it back
        SetAlpha(1);
        // A throw leaves the callback in place for the next frame; a callback that starts a new fade
        // keeps the callbacks it gave.
        const unsigned fade = m_fade;
        m_onFaderShow();
        if (fade != m_fade) return;
        m_onFaderShow = nullptr;
        // The facade answers at once while interstitials are off, which turns the fade back this frame.
        if (Mirt::IVuviZaz* ads = Mirt::VuviZaz::This())
            ads->InterstitialShow(
                {}, [this](Mirt::SDK::Ads::EAdUnitStatus status) { OnShow(static_cast<int>(status)); });
        else
            OnShow(0);
        return;
    }
    if (m_step > 0) {
        m_step -= dt * m_speedFader * 0.8f;
        SetAlpha(mac_fader.Evaluate(m_step));
        return;
    }
    // The last step usually passes below 0, so the exact clear value is set here.
    SetAlpha(0);
    if (m_onFaderHide) {
        const unsigned fade = m_fade;
        m_onFaderHide();
        // Going on after a new fade has started would open the click gate and switch the object
        // off in the middle of it.
        if (fade != m_fade) return;
        m_onFaderHide = nullptr;
    }
    C_Variable::SetClik(true);
    gameObject()->SetActive(false);
}
