#pragma once
// The reward view: registered and kept hidden; nothing starts a rewarded display. Its show remembers the
// unit, reports the showing to it and switches the full-screen host on without dimming; it draws nothing of
// its own, and its close is that of every ad-unit view.
#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"
#include "SDK/Views/Screens/AdUnits/ViewAdUnits.h"
#include "SDK/Views/ViewsFullScreens.h"

namespace Mirt::SDK::UI {

class ViewReward : public ViewAdUnits, public IViewFullScreen, public IViewReward {
    COMPONENT_TYPE(ViewReward)
public:
    // IViewFullScreen / AView
    void Init() override;
    void SetLanguage() override {}
    void SetPortrait() override {}
    void SetLandscape() override {}

    // ViewAdUnits: nothing of its own to draw.
    bool SetSprites() override { return false; }

    // IViewReward
    void Show(Ads::IOnLoaderAdUnit* loader, Platforms::IOnClientAdUnit* unit, std::string urlClick,
              int timeShow) override;
    void Destroy() override { ViewAdUnits::Destroy(); }

private:
    using ViewAdUnits::Show;
};

}  // namespace Mirt::SDK::UI
