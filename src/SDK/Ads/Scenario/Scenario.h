#pragma once
// The waterfall of one ad-unit type: the rule list in the service's order, always working on the first rule
// that can still be shown, one ad unit per network, and a new list (stored default or service) when the
// list is used up, at most every 34 s and 55 s respectively, whichever is due first.
//
// Settled here:
// - Whatever cannot be shown at the head (limit reached, no ad unit for its network) is removed as soon as
//   it gets there, also after a showing or a failure, so the head is always showable.
// - An immediate failure inside a load (a refusal, a missing creative or icon path) asks for the next rule
//   from inside that load; such a call only marks the running pass to go on, so a long list of such rules
//   runs as a loop in one pass, never one stack level per rule.
// - "421" (a new list asked while a retry is pending) is reported once per pending retry.
// - After asking for a list, a retry is kept pending for the next due time while no list has arrived, so a
//   service and mirror that answer nothing usable, or a stored default that is empty, leave the scenario
//   retrying on its cadence instead of stalled; a hand-over cancels it.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "SDK/Ads/AdUnits/AdUnitsDataSets.h"
#include "SDK/Ads/Scenario/AdUnitLoader.h"
#include "SDK/Ads/Scenario/IScenario.h"
#include "SDK/Ads/Scenario/ScenarioContext.h"
#include "SDK/Ads/Scenario/WallClockDelay.h"

namespace Mirt::SDK::Ads {

class AdUnitsData;

class Scenario : public IScenario {
public:
    ~Scenario() override;

    void SetScenario(RuleList rules) override;
    void RunLoadNextAdUnit() override;
    // Makes the network's ad unit the loader's current one; false when this scenario has none.
    bool SetTypeAdUnit(EAdNetworkType::E network);
    // From the ad units: the head rule's ad was shown (false) or its load failed (true).
    virtual void OnShowing(bool isFailedToLoad);

    EAdUnitType::E adUnitType() const { return me_adUnitType; }
    // Null until the first hand-over.
    const RuleList* rules() const { return ml_listRules ? &*ml_listRules : nullptr; }
    bool IsStarted() const override { return ml_listRules.has_value(); }
    AdUnitLoader& adUnitLoader() { return mc_adUnitLoader; }
    const std::map<EAdNetworkType::E, std::unique_ptr<IExampleAdUnit>>& adUnits() const {
        return md_adUnitExample;
    }
    int64_t timeNextLoadScenarioDeduzar() const { return m_timeNextLoadScenarioDeduzar; }
    int64_t timeNextLoadScenarioLocal() const { return m_timeNextLoadScenarioLocal; }
    bool isWaitingGetNewScenario() const { return m_taskWaitingGetNewScenario.isPending(); }
    // The deepest nesting of RunLoadNextAdUnit so far (1: never re-entered), for the checks of the tests.
    int maxRunDepth() const { return m_maxRunDepth; }

protected:
    Scenario(EAdUnitType::E type, ScenarioContext context);
    virtual std::unique_ptr<IExampleAdUnit> CreateTemplateAdUnit(EAdNetworkType::E network,
                                                                 AdUnitIds adUnits) = 0;
    // The waterfall's step: the next showable rule, or a new list.
    void RunLoadNextAdUnitBase();
    const ScenarioContext& context() const { return m_context; }

    EAdUnitType::E me_adUnitType;
    std::optional<RuleList> ml_listRules;
    std::map<EAdNetworkType::E, std::unique_ptr<IExampleAdUnit>> md_adUnitExample;
    AdUnitLoader mc_adUnitLoader;

private:
    void AddNetworks(EAdNetworkType::E network, const AdUnitsData* data);
    std::shared_ptr<ARule> GetRuleNext();
    void RemovedRules();
    // Drops head rules that cannot be shown.
    void PruneHead();
    bool IsShowable(const ARule* rule) const;
    void GetNewScenario();
    void WaitingGetNewScenario(int secondWating);
    void TaskWaitingGetNewScenario();

    ScenarioContext m_context;
    int64_t m_timeNextLoadScenarioDeduzar;
    int64_t m_timeNextLoadScenarioLocal;
    WallClockDelay m_taskWaitingGetNewScenario;
    bool m_is421Reported = false;
    int m_runDepth = 0;
    int m_maxRunDepth = 0;
    bool m_isRunAgain = false;
};

}  // namespace Mirt::SDK::Ads
