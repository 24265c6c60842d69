#pragma once
// The interstitial view: registered and kept hidden, since the facade never starts an interstitial display.
// A show from its loader remembers the unit and puts nothing on screen (said once in the log).
#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"
#include "SDK/Views/Screens/AdUnits/ViewAdUnits.h"
#include "SDK/Views/ViewsFullScreens.h"

namespace Mirt::SDK::UI {

class ViewInterstitial : public ViewAdUnits, public IViewFullScreen, public IViewInterstitial {
    COMPONENT_TYPE(ViewInterstitial)
public:
    // IViewFullScreen / AView
    void Init() override;
    void SetLanguage() override {}
    void SetPortrait() override {}
    void SetLandscape() override {}

    // ViewAdUnits: nothing of its own to draw.
    bool SetSprites() override { return false; }

    // IViewInterstitial
    void Show(Ads::IOnLoaderAdUnit* loader, Platforms::IOnClientAdUnit* unit, std::string urlClick,
              int time) override;
    void Destroy() override { ViewAdUnits::Destroy(); }

private:
    using ViewAdUnits::Show;
};

}  // namespace Mirt::SDK::UI
