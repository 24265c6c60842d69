#pragma once
// The banner ad unit. Loaded and kept ready; the banner is never started, so it is not shown.
#include "SDK/Ads/Units/AdUnitScenario.h"
#include "SDK/Ads/Units/ExampleAdUnit.h"

namespace Mirt::SDK::Ads {

class ExampleBanner : public ExampleAdUnit {
public:
    // The plugin's banner starts at `gravity` (the facade's banner gravity).
    ExampleBanner(EAdNetworkType::E network, AdUnitIds ids, IAdUnitScenario* scenario,
                  AdUnitServices services, EGravity gravity);

    void SetGravity(EGravity gravity) override;
    // Refused while the price level is locked.
    void Load(int adUnitPrice, int ruleId, const RuleCrossData* ruleCrossData) override;
    void Hide() override;
    void Destroy() override;

    void OnLoaded() override;
    void OnFailedToLoad(int errorCode, std::string errorMessage) override;
    void OnDestroy() override;

private:
    IAdUnitScenario* mi_scenario;
};

}  // namespace Mirt::SDK::Ads
