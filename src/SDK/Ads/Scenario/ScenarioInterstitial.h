#pragma once
// The interstitial's scenario: runs the waterfall to keep the first usable rule's interstitial loaded; no
// interstitial is ever requested for display.
#include <cstdint>

#include "SDK/Ads/Scenario/Scenario.h"
#include "SDK/Ads/Units/AdUnitScenario.h"

namespace Mirt::SDK::Ads {

class ScenarioInterstitial : public Scenario, public IAdUnitScenario {
public:
    explicit ScenarioInterstitial(ScenarioContext context);
    static void Create(ScenarioContext context);
    static ScenarioInterstitial* This() { return mc_this; }
    int64_t timeShowingLast() const { return m_timeShowingLast; }

    void RunLoadNextAdUnit() override { Scenario::RunLoadNextAdUnit(); }
    void OnShowing(bool isFailedToLoad) override { Scenario::OnShowing(isFailedToLoad); }

protected:
    std::unique_ptr<IExampleAdUnit> CreateTemplateAdUnit(EAdNetworkType::E network,
                                                         AdUnitIds adUnits) override;

private:
    int64_t m_timeShowingLast = -999;
    static inline ScenarioInterstitial* mc_this = nullptr;
};

}  // namespace Mirt::SDK::Ads
