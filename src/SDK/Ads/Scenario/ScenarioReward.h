#pragma once
// The rewarded ads' scenario: at most one request pending. A new request answers the one it replaces with
// (false, its key, its value). A request is displayed at once when the ready unit has a display (the
// plugin's unit, or a registered reward view for the own networks) and answered when the unit closes;
// otherwise it is answered (false, key, value) at once, so nobody waits for a display that cannot come.
#include <string>

#include "SDK/Ads/Scenario/IScenarioKinds.h"
#include "SDK/Ads/Scenario/Scenario.h"
#include "SDK/Ads/Units/AdUnitScenario.h"
#include "SDK/Callbacks.h"

namespace Mirt::SDK::Ads {

class ScenarioReward : public Scenario, public IRewardUnitScenario, public IScenarioReward {
public:
    explicit ScenarioReward(ScenarioContext context);
    static void Create(ScenarioContext context);
    static ScenarioReward* This() { return mc_this; }

    // The local store's seconds to the next permitted rewarded showing, never negative.
    int RewardGetTimeToShowing() const override;
    EAdUnitStatus IsReady() const override;
    void Show(DL_OnRewardFinished onRewardFinished, bool isShowIgnore, std::string key,
              std::string value) override;
    bool isPending() const { return static_cast<bool>(mDl_onRewardFinished); }

    void RunLoadNextAdUnit() override { Scenario::RunLoadNextAdUnit(); }
    void OnShowing(bool isFailedToLoad) override { Scenario::OnShowing(isFailedToLoad); }
    bool isShowIgnorem() const override { return m_isShowIgnorem; }
    void OnRewardFinished(bool isRewardFinished) override;

protected:
    std::unique_ptr<IExampleAdUnit> CreateTemplateAdUnit(EAdNetworkType::E network,
                                                         AdUnitIds adUnits) override;

private:
    // The ready unit can be put on screen on this platform.
    bool CanDisplay();

    bool m_isShowIgnorem = false;
    DL_OnRewardFinished mDl_onRewardFinished;
    std::string m_key;
    std::string m_value;
    static inline ScenarioReward* mc_this = nullptr;
};

}  // namespace Mirt::SDK::Ads
