#pragma once
// The interstitial ad unit. Loaded and kept ready; no interstitial is ever requested for display.
#include "SDK/Ads/Units/AdUnitScenario.h"
#include "SDK/Ads/Units/ExampleAdUnit.h"

namespace Mirt::SDK::Ads {

class ExampleInterstitial : public ExampleAdUnit {
public:
    ExampleInterstitial(EAdNetworkType::E network, AdUnitIds ids, IAdUnitScenario* scenario,
                        AdUnitServices services);

    // Accepted only when new and unlocked, or after a failure: a loading or loaded unit refuses.
    void Load(int adUnitPrice, int ruleId, const RuleCrossData* ruleCrossData) override;

    void OnLoaded() override;
    void OnFailedToLoad(int errorCode, std::string errorMessage) override;

private:
    IAdUnitScenario* mi_scenario;
};

}  // namespace Mirt::SDK::Ads
