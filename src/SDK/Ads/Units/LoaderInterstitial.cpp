#include "SDK/Ads/Units/LoaderInterstitial.h"

#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"

namespace Mirt::SDK::Ads {

void LoaderInterstitial::Load(EAdNetworkType::E, const RuleCrossData* ruleCrossData, int) {
    LoadIconThenScreen(ruleCrossData);
}

void LoaderInterstitial::Show(int time) {
    UI::IViewInterstitial* view = UI::IViewInterstitial::mi_this;
    if (!view) {
        NoView("interstitial");
        return;
    }
    view->Show(mi_onLoaderAdUnit, mi_onClientAdUnit, m_ruleCrossData.urlClick(), time);
}

void LoaderInterstitial::Destroy() {
    LoaderAdUnit::Destroy();
    if (UI::IViewInterstitial* view = UI::IViewInterstitial::mi_this) view->Destroy();
}

}  // namespace Mirt::SDK::Ads
