#include "SDK/Ads/Units/ExampleInterstitial.h"

namespace Mirt::SDK::Ads {

ExampleInterstitial::ExampleInterstitial(EAdNetworkType::E network, AdUnitIds ids, IAdUnitScenario* scenario,
                                         AdUnitServices services)
    : ExampleAdUnit(EAdUnitType::E::_INTERSTITIAL, network, std::move(ids), std::move(services)),
      mi_scenario(scenario) {
    CreateClient(EGravity::BOTTOM);
}

void ExampleInterstitial::Load(int adUnitPrice, int ruleId, const RuleCrossData* ruleCrossData) {
    if (!IsPriceValid(adUnitPrice)) {
        OnFailedToLoad(EAdUnitLoadFailed::_REFUSED, "no such price level");
        return;
    }
    m_adUnitPrice = adUnitPrice;
    const bool accepted =
        (me_adUnitStatus == EAdUnitStatus::_NULL && !IsLock()) || me_adUnitStatus == EAdUnitStatus::_FAILED;
    if (!accepted) {
        OnFailedToLoad(EAdUnitLoadFailed::_REFUSED, "busy or locked");
        return;
    }
    me_adUnitStatus = EAdUnitStatus::_LOADING;
    LoadClient(ruleId, ruleCrossData);
}

void ExampleInterstitial::OnLoaded() {
    me_adUnitStatus = EAdUnitStatus::_READY;
}

void ExampleInterstitial::OnFailedToLoad(int errorCode, std::string) {
    SetFailedStatus(errorCode);
    ReportFailure(errorCode);
    if (!mi_scenario) return;
    mi_scenario->OnShowing(true);
    mi_scenario->RunLoadNextAdUnit();
}

}  // namespace Mirt::SDK::Ads
