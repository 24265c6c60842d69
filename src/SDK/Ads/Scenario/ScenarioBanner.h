#pragma once
// The banner's scenario: runs the waterfall to keep the first usable rule's banner loaded. The banner is
// never started, so nothing is put on screen; the full-screen host pauses it while an SDK screen is open.
#include "SDK/Ads/Scenario/IScenarioKinds.h"
#include "SDK/Ads/Scenario/Scenario.h"
#include "SDK/Ads/Units/AdUnitScenario.h"

namespace Mirt::SDK::Ads {

class ScenarioBanner : public Scenario, public IAdUnitScenario, public IScenarioBanner {
public:
    explicit ScenarioBanner(ScenarioContext context);
    static void Create(ScenarioContext context);
    static ScenarioBanner* This() { return mc_this; }
    static bool isShowing() { return m_isShowing; }
    static bool isPause() { return m_isPause; }

    void SetPause(bool isPause) override;
    void Hide() override;
    // The facade's banner gravity to every banner unit and to the banner view.
    void SetGravity() override;

    void RunLoadNextAdUnit() override { Scenario::RunLoadNextAdUnit(); }
    void OnShowing(bool isFailedToLoad) override { Scenario::OnShowing(isFailedToLoad); }

protected:
    std::unique_ptr<IExampleAdUnit> CreateTemplateAdUnit(EAdNetworkType::E network,
                                                         AdUnitIds adUnits) override;

private:
    bool m_isStartered = false;
    static inline bool m_isShowing = false;
    static inline bool m_isPause = false;
    static inline ScenarioBanner* mc_this = nullptr;
};

}  // namespace Mirt::SDK::Ads
