#include "SDK/Views/Screens/AdUnits/ViewInterstitial.h"

namespace Mirt::SDK::UI {

void ViewInterstitial::Init() {
    if (!IViewInterstitial::mi_this) IViewInterstitial::mi_this = this;
    AView::Hide();
}

void ViewInterstitial::Show(Ads::IOnLoaderAdUnit* loader, Platforms::IOnClientAdUnit* unit,
                            std::string urlClick, int) {
    ViewAdUnits::Show(loader, unit, std::move(urlClick));
    WarnOnce("show", "ViewInterstitial: interstitials are loaded but not displayed on this platform");
}

}  // namespace Mirt::SDK::UI
