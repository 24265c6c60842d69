#pragma once
// The banner background strip: a full-width band at the bottom (or top) edge of the screen, as tall as the
// platform banner, with touch blockers over it so that a tap on the banner never reaches the game. It is
// off in kids mode (and when there is no ads facade to ask), and the game's first BannerShow switches it off
// for good. With banners not used the banner height is 0 and the strip has no height. The blockers are
// children of the strip and cover it exactly (local (0, h) with the strip's pivot at its bottom), so the
// view camera, which takes taps before the game's, keeps them off the game under the banner.
#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "SDK/Ads/Enums/AdEnums.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"

namespace Engine {
class BoxCollider;
class BoxCollider2D;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Mirt::SDK::UI {

class ViewBannerFon : public Engine::Behaviour, public IViewOrientation, public IViewBannerFon {
    COMPONENT_TYPE(ViewBannerFon)
public:
    static ViewBannerFon* This() { return dynamic_cast<ViewBannerFon*>(IViewBannerFon::mi_this); }

    Engine::Transform* mh_trans = nullptr;
    Engine::SpriteRenderer* mh_spRenFon = nullptr;
    Engine::BoxCollider2D* mh_collider = nullptr;
    Engine::BoxCollider2D* mh_collider_2D = nullptr;
    Engine::BoxCollider* mh_collider_3D = nullptr;
    float m_bannerHeight = 0;  // kept with the scene data; the height comes from the facade

    Engine::BoxCollider2D* collider_2D() const { return mh_collider_2D; }
    Engine::BoxCollider* collider_3D() const { return mh_collider_3D; }

    void Bind(Engine::Fields& f) override;

    // IViewOrientation: only Init acts; the banner view sizes the strip on orientation changes.
    void Init() override;
    void SetLanguage() override {}
    void SetPortrait() override {}
    void SetLandscape() override {}

    // IViewBannerFon
    void SetActive(bool isActive) override;
    // On the dispatcher.
    void SetColor(Engine::Color color) override;

    // The strip and its blockers sized to the facade's banner height (0 without a facade).
    void SetHeight();
    // Values above BOTTOM_RIGHT change nothing.
    void SetGravity(Ads::EGravity gravity);
};

}  // namespace Mirt::SDK::UI
