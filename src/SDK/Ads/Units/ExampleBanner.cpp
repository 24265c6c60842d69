#include "SDK/Ads/Units/ExampleBanner.h"

namespace Mirt::SDK::Ads {

ExampleBanner::ExampleBanner(EAdNetworkType::E network, AdUnitIds ids, IAdUnitScenario* scenario,
                             AdUnitServices services, EGravity gravity)
    : ExampleAdUnit(EAdUnitType::E::_BANNER, network, std::move(ids), std::move(services)),
      mi_scenario(scenario) {
    CreateClient(gravity);
}

void ExampleBanner::SetGravity(EGravity gravity) {
    if (mi_clientAdUnit) mi_clientAdUnit->SetGravity(gravity);
}

void ExampleBanner::Load(int adUnitPrice, int ruleId, const RuleCrossData* ruleCrossData) {
    if (!IsPriceValid(adUnitPrice)) {
        OnFailedToLoad(EAdUnitLoadFailed::_REFUSED, "no such price level");
        return;
    }
    m_adUnitPrice = adUnitPrice;
    if (IsLock()) {
        OnFailedToLoad(EAdUnitLoadFailed::_REFUSED, "locked");
        return;
    }
    me_adUnitStatus = EAdUnitStatus::_LOADING;
    LoadClient(ruleId, ruleCrossData);
}

void ExampleBanner::Hide() {
    if (mi_clientAdUnit) mi_clientAdUnit->Hide();
}

void ExampleBanner::Destroy() {
    if (mi_clientAdUnit) {
        mi_clientAdUnit->Hide();
        mi_clientAdUnit->Destroy();
    }
    me_adUnitStatus = EAdUnitStatus::_NULL;
}

void ExampleBanner::OnLoaded() {
    me_adUnitStatus = EAdUnitStatus::_READY;
}

void ExampleBanner::OnFailedToLoad(int errorCode, std::string) {
    const bool kept = SetFailedStatus(errorCode);
    ReportFailure(errorCode);
    if (mi_scenario) mi_scenario->OnShowing(true);
    if (kept) {
        // A refused unit that is loading or loaded keeps its ad; only the rule goes.
        if (mi_scenario) mi_scenario->RunLoadNextAdUnit();
        return;
    }
    OnDestroy();
}

void ExampleBanner::OnDestroy() {
    Destroy();
    if (mi_scenario) mi_scenario->RunLoadNextAdUnit();
}

}  // namespace Mirt::SDK::Ads
