#include "SDK/Ads/Units/LoaderInterstitial.h"

#include "SDK/Ads/Enums/AdEnums.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"

namespace Mirt::SDK::Ads {

void LoaderInterstitial::Load(EAdNetworkType::E, const RuleCrossData* ruleCrossData, int) {
    if (!ruleCrossData) {
        Fail(EAdUnitLoadFailed::_ERROR_NO_CREATIVE_LOCAL, "no creative");
        return;
    }
    Begin(*ruleCrossData);
    if (m_ruleCrossData.urlIcon().empty()) {
        Fail(100, "eeeeee");
        return;
    }
    Download(m_ruleCrossData.urlIcon(), &LoaderAdUnit::OnLoadIcon);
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
