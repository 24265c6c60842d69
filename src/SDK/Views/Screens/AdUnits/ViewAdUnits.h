#pragma once
// Base of the views that display what the own loaders load (the game-top bar, the banner, the interstitial
// and the reward views): the ad unit on display, its loader and click path, and the click base URL and size
// sets the init reply sets (kept in AdUnitViewSettings, read here under the views' names). A click on the
// _REDIRECT button with a click path opens the base followed by the path; without a path it does nothing at
// all, not even the click report.
#include <string>

#include "SDK/Ads/Units/IOnLoaderAdUnit.h"
#include "SDK/Platforms/IClientAdUnit.h"
#include "SDK/Views/Base/AView.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViewSettings.h"

namespace Mirt::SDK::UI {

class IViewAdUnits {
public:
    virtual ~IViewAdUnits() = default;
    virtual void Destroy() = 0;
};

class ViewAdUnits : public AView, public IViewAdUnits {
public:
    using AdUnitSize = UI::AdUnitSize;

    static std::string domenUrlClick() { return AdUnitViewSettings::domenUrlClick(); }
    static void SetUrlDomins(const std::string& domenUrlClick) {
        AdUnitViewSettings::SetUrlDomins(domenUrlClick);
    }
    static const AdUnitSize& bannerSizeIO() { return AdUnitViewSettings::bannerSizeIO(); }
    static const AdUnitSize& bannerSize() { return AdUnitViewSettings::bannerSize(); }
    static const AdUnitSize& interSize() { return AdUnitViewSettings::interSize(); }
    // Pixels per world unit of a sprite `pixels` tall shown `height` world units tall. A size of 0 (or less)
    // from the server counts as the default 1, and a height of 0 (banners not used) as 1 world unit, so
    // that no sprite gets an endless or zero size.
    static float PixelsPerUnit(float pixels, float height);

    Ads::IOnLoaderAdUnit* mi_onLoaderAdUnit = nullptr;
    Platforms::IOnClientAdUnit* mi_onClientAdUnit = nullptr;
    std::string m_urlClick;

    // Builds what the view draws from the loader; false when there is nothing to draw.
    virtual bool SetSprites() = 0;
    // Remembers the three.
    virtual void Show(Ads::IOnLoaderAdUnit* loader, Platforms::IOnClientAdUnit* unit, std::string urlClick);
    // Tells the unit it was closed and destroyed, forgets it, hides the view and switches the full-screen
    // host off.
    virtual void OnClosing();
    // Forgets the loader.
    void Destroy() override;

    using AView::Show;
    void OnClick(AButton* aButton) override;
};

}  // namespace Mirt::SDK::UI
