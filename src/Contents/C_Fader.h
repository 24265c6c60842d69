#pragma once
// The game's own full-screen fade. It hides every switch between the menu and the salon: at full black it
// calls the show callback and asks the ads facade for an interstitial, whose close turns the fade back;
// when clear again it calls the hide callback and opens the click gate. A show or hide callback that
// throws is kept and runs again on the next frame (after the "qwERROR = " line); a callback that starts a
// new fade keeps the callbacks it gave instead of having them cleared.
#include <functional>

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {
class SpriteRenderer;
}

using OnFaderShow = std::function<void()>;
using OnFaderHide = std::function<void()>;

class C_Fader : public Engine::Behaviour {
    COMPONENT_TYPE(C_Fader)
public:
    static inline C_Fader* mc_this = nullptr;
    static inline bool m_isOn = false;  // towards black
    static inline float m_step = 0;     // 0 clear, 1 black

    Engine::SpriteRenderer* m_spRen = nullptr;
    OnFaderShow m_onFaderShow;
    OnFaderHide m_onFaderHide;
    float m_speedFader = 0.89f;
    Engine::AnimationCurve mac_fader;

    void Bind(Engine::Fields& f) override;
    void OnDestroy() override;
    void Update() override;

    void Init();
    // Fades to black, calls _onFaderShow there, then back to clear and _onFaderHide.
    void Show(OnFaderShow _onFaderShow, OnFaderHide _onFaderHide);
    // From black to clear, then _onFaderHide.
    void Hide(OnFaderHide _onFaderHide);
    // The interstitial's close: back from black. The ad status is not needed.
    void OnShow(int _eAdUnitStatus);

private:
    void Step();
    void SetAlpha(float alpha);

    unsigned m_fade = 0;  // counts Show and Hide calls, so a callback that starts a new fade is noticed
};
