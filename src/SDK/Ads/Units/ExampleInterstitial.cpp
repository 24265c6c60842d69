#include "SDK/Ads/Units/ExampleInterstitial.h"

namespace Mirt::SDK::Ads {

ExampleInterstitial::ExampleInterstitial(EAdNetworkType::E network, AdUnitIds ids, IAdUnitScenario* scenario,
                                         AdUnitServices services)
    : ExampleAdUnit(EAdUnitType::E::_INTERSTITIAL, network, std::move(ids), std::move(services)),
      mi_scenario(scenario) {
    CreateClient(EGravity::BOTTOM);
}

void ExampleInterstitial::Load(int adUnitPrice, int ruleId, const RuleCrossData* ruleCrossData) {
    LoadWhenNewOrFailed(adUnitPrice, ruleId, ruleCrossData);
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
