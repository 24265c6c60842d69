#pragma once
// The banner view: registered and kept hidden (the facade never starts a banner display). On every
// orientation change it takes the facade's banner height, lays out its hidden icon for it, sizes the banner
// strip and places both by the facade's banner gravity.
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"
#include "SDK/Views/Screens/AdUnits/ViewAdUnits.h"

namespace Engine {
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Mirt::SDK::UI {

class ViewBanner : public ViewAdUnits, public IViewOrientation, public IViewBanner {
    COMPONENT_TYPE(ViewBanner)
public:
    Engine::Transform* mh_trans = nullptr;
    Engine::SpriteRenderer* mh_spRenIcon = nullptr;
    float m_bannerHeight = 0;  // twice the platform banner height, in world units

    void Bind(Engine::Fields& f) override;

    // IViewOrientation / AView
    void Init() override;
    void SetLanguage() override {}
    void SetPortrait() override;
    void SetLandscape() override;

    // ViewAdUnits: the icon at the banner's height; false without a loader or icon.
    bool SetSprites() override;

    // IViewBanner: remembers the unit and stays hidden.
    void Show(Ads::IOnLoaderAdUnit* loader, Platforms::IOnClientAdUnit* unit, std::string urlClick) override;
    void Hide() override { AView::Hide(); }
    void Destroy() override { ViewAdUnits::Destroy(); }
    void SetGravity(Ads::EGravity gravity) override;

private:
    using AView::Show;
    void Layout();
};

}  // namespace Mirt::SDK::UI
