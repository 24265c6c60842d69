#pragma once
// The host of the SDK's full-screen views: it initialises and lays out each of them and owns the dimming
// background and the screen-sized colliders that keep taps from reaching the game while one is open.
//
// Draw order: the views lie between sorting order 1000 (the host's dark background) and 32000 (the fader),
// at local z between -1 and -0.05, so their buttons take taps before the host's blocking colliders and the
// fader covers them.
#include <array>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "SDK/Views/MirtViews.h"

namespace Engine {
class BoxCollider;
class BoxCollider2D;
class SpriteRenderer;
}  // namespace Engine

namespace Mirt::SDK::UI {

// What the host asks of each full-screen view.
class IViewFullScreen : public IViewOrientation {
public:
    static constexpr const char* kInterfaceName = "IViewFullScreen";
};

class IViewsFullScreens {
public:
    virtual ~IViewsFullScreens() = default;
    // Alpha 1.
    virtual void Activated(bool isBackgroungActive) = 0;
    // Pauses the banner scenario, if any; colliders on; the background, black at this alpha, shows only when
    // asked for.
    virtual void Activated(bool isBackgroungActive, float alpha) = 0;
    // Resumes the banner scenario, if any; background and colliders off.
    virtual void Deactivated() = 0;
    virtual Engine::BoxCollider2D* collider_2D() const = 0;
    virtual Engine::BoxCollider* collider_3D() const = 0;
};

class ViewsFullScreens : public Engine::Behaviour, public IViewsFullScreens {
    COMPONENT_TYPE(ViewsFullScreens)
public:
    static constexpr float _COLLIDER_DEPTH = 0.1f;

    static inline IViewsFullScreens* mi_this = nullptr;
    static IViewsFullScreens* This() { return mi_this; }

    Engine::SpriteRenderer* mh_spRenBackground = nullptr;
    Engine::BoxCollider2D* mh_collider_2D = nullptr;
    Engine::BoxCollider* mh_collider_3D = nullptr;
    IViewFullScreen* mc_viewInterstitial = nullptr;
    IViewFullScreen* mc_viewReward = nullptr;
    IViewFullScreen* mc_viewRateApp = nullptr;
    IViewFullScreen* mc_viewAppQuitTry = nullptr;
    IViewFullScreen* mc_viewLanguages = nullptr;
    IViewFullScreen* mc_viewLegal = nullptr;
    IViewFullScreen* mc_viewParentControl = nullptr;
    IViewFullScreen* mc_viewSettings = nullptr;

    void Bind(Engine::Fields& f) override;
    // Only the first call does anything.
    void Init();
    void SetLanguage();
    void SetPortrait();
    void SetLandscape();

    // IViewsFullScreens
    void Activated(bool isBackgroungActive) override;
    void Activated(bool isBackgroungActive, float alpha) override;
    void Deactivated() override;
    Engine::BoxCollider2D* collider_2D() const override { return mh_collider_2D; }
    Engine::BoxCollider* collider_3D() const override { return mh_collider_3D; }

private:
    // In initialisation order; views that do not exist are null.
    std::array<IViewFullScreen*, 8> Views() const;
    void Layout();
    void SetBackground(bool isShown);
    void SetColliders(bool isOn);
};

}  // namespace Mirt::SDK::UI

namespace Engine {
template <>
struct FieldCodec<Mirt::SDK::UI::IViewFullScreen*>
    : Mirt::SDK::UI::ViewRefCodec<Mirt::SDK::UI::IViewFullScreen> {};
}  // namespace Engine
