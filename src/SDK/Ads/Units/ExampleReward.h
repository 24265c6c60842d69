#pragma once
// The rewarded ad unit: loaded like the interstitial; its showing, reward and close answer the reward
// scenario's pending request.
#include "SDK/Ads/Units/AdUnitScenario.h"
#include "SDK/Ads/Units/ExampleAdUnit.h"

namespace Mirt::SDK::Ads {

class ExampleReward : public ExampleAdUnit {
public:
    ExampleReward(EAdNetworkType::E network, AdUnitIds ids, IRewardUnitScenario* scenario,
                  AdUnitServices services);

    void Load(int adUnitPrice, int ruleId, const RuleCrossData* ruleCrossData) override;

    void OnLoaded() override;
    void OnFailedToLoad(int errorCode, std::string errorMessage) override;
    void OnShowing() override;
    void OnClicked() override;
    void OnClosed() override;
    void OnDestroy() override;
    void OnRewarded() override;

    bool isRewardFinished() const { return m_isRewardFinished; }

private:
    IRewardUnitScenario* mi_scenario;
    bool m_isRewardFinished = false;
};

}  // namespace Mirt::SDK::Ads
