#pragma once
// The SDK fader: darkens the whole screen to black and brightens it back, swallowing every tap while it is
// shown. Scene changes and switches between an SDK screen and what lies under it happen behind it. A full
// cycle counts 0 to 100 %: to 50 is transparent to black, from 50 is black to transparent.
#include <functional>

#include "Engine/Core/AnimationCurve.h"
#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace Engine

namespace Mirt::SDK::UI {

using OnFader = std::function<void()>;
// One frame of a fade; true when it has finished.
using FaderActionType = std::function<bool()>;

class IFader {
public:
    virtual ~IFader() = default;
    // Transparent to black, then onFader50; the screen stays black.
    virtual void StartingTo50(OnFader onFader50) = 0;
    // Black to transparent, then onFader100; the fader is hidden afterwards.
    virtual void StartingFrom50(OnFader onFader100) = 0;
    virtual void StartingTo100(OnFader onFader50, OnFader onFader100) = 0;
    // Fades back when the screen is black; otherwise calls onFader at once.
    virtual void BlackToTransparent(OnFader onFader) = 0;
};

class Fader : public Engine::Behaviour, public IFader {
    COMPONENT_TYPE(Fader)
public:
    // Fade steps per second, both ways.
    static constexpr float _SPEED = 1.233f;

    static inline IFader* mi_this = nullptr;
    static IFader* This() { return mi_this; }

    Engine::SpriteRenderer* mh_sprite = nullptr;  // always black; only its alpha changes
    Engine::AnimationCurve mac_color;             // fade step -> alpha shown
    Engine::BoxCollider2D* mh_boxCollider = nullptr;
    FaderActionType mDL_faderActionType;
    OnFader mDL_faderActionFinish;
    Engine::GameObject* mh_obj = nullptr;
    bool m_isFaderBlack = false;
    float m_step = 0;  // 0 transparent, 1 black

    void Bind(Engine::Fields& f) override;

    void Init();
    void SetOrientation(Engine::Vector2 screenFullSize);
    // Replaces a running fade: its finish callback is dropped and the fader jumps to the new start alpha.
    void SetCallBack(FaderActionType faderActionType, OnFader faderActionFinish, float alpha);
    // Sets the alpha as given, not through the curve.
    void Prepair(float alpha);
    bool FaderActionUp();
    bool FaderActionDown();
    void Update() override;

    // IFader
    void StartingTo50(OnFader onFader50) override;
    void StartingFrom50(OnFader onFader100) override;
    void StartingTo100(OnFader onFader50, OnFader onFader100) override;
    void BlackToTransparent(OnFader onFader) override;

private:
    void SetAlpha(float alpha);
};

}  // namespace Mirt::SDK::UI
