#pragma once
// The game-top bar's scenario: one game of the list, picked at random at the hand-over, is loaded and
// promoted for the whole run; rules are never removed and no new list is ever asked. A bar asked for before
// its icon arrived is shown once it has loaded; a failed load leaves the bar empty for the run.
#include "SDK/Ads/Scenario/IScenarioKinds.h"
#include "SDK/Ads/Scenario/Scenario.h"
#include "SDK/Ads/Units/AdUnitScenario.h"
#include "SDK/Callbacks.h"

namespace Mirt::SDK::Ads {

class ScenarioGameTop : public Scenario, public IGameTopUnitScenario, public IScenarioGameTop {
public:
    explicit ScenarioGameTop(ScenarioContext context);
    static void Create(ScenarioContext context);
    static ScenarioGameTop* This() { return mc_this; }
    static bool isShowing() { return m_isShowing; }

    // Stores both callbacks (replacing earlier ones) and shows the bar when its unit is ready.
    void Show(DL_OnBeforeShowing onBeforeShowing, DL_OnDone onFinish) override;
    void Show();
    void Hide() override;
    void SetGravity(EGravity gravity);
    const RuleList* GetARules() const { return rules(); }
    bool isStartered() const { return m_isStartered; }
    const DL_OnBeforeShowing& onBeforeShowing() const { return __onBeforeShowing; }

    void RunLoadNextAdUnit() override;
    void OnShowing(bool isFailedToLoad) override { Scenario::OnShowing(isFailedToLoad); }
    void OnLoaded() override;

protected:
    std::unique_ptr<IExampleAdUnit> CreateTemplateAdUnit(EAdNetworkType::E network,
                                                         AdUnitIds adUnits) override;

private:
    bool m_isStartered = false;
    static inline bool m_isShowing = false;
    DL_OnBeforeShowing __onBeforeShowing;
    DL_OnDone __onFinish;
    static inline ScenarioGameTop* mc_this = nullptr;
};

}  // namespace Mirt::SDK::Ads
