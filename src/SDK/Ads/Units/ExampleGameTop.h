#pragma once
// The game-top ad unit: one promoted game's icon for the bar. It keeps price 0, rule id 0 and an empty ad
// id, so its lock and its events always use these; a failed load leaves the bar empty for the run.
#include "SDK/Ads/Units/AdUnitScenario.h"
#include "SDK/Ads/Units/ExampleAdUnit.h"

namespace Mirt::SDK::Ads {

class ExampleGameTop : public ExampleAdUnit {
public:
    ExampleGameTop(EAdNetworkType::E network, IGameTopUnitScenario* scenario, AdUnitServices services);

    void SetGravity(EGravity gravity) override;
    void Load(int adUnitPrice, int ruleId, const RuleCrossData* ruleCrossData) override;
    void Hide() override;
    void Destroy() override;

    void OnLoaded() override;
    void OnFailedToLoad(int errorCode, std::string errorMessage) override;
    void OnShowing() override;
    void OnClicked() override;
    void OnDestroy() override;

private:
    IGameTopUnitScenario* mi_scenario;
};

}  // namespace Mirt::SDK::Ads
