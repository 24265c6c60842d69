#include "SDK/Ads/Scenario/Scenario.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "SDK/Ads/AdUnits/AdUnitsData.h"
#include "SDK/Ads/BuildConfig.h"
#include "SDK/Ads/ThreadTimer.h"
#include "SDK/Platforms/Platform.h"

namespace Mirt::SDK::Ads {

Scenario::Scenario(EAdUnitType::E type, ScenarioContext context)
    : me_adUnitType(type),
      m_context(std::move(context)),
      m_timeNextLoadScenarioDeduzar(ThreadTimer::GetUnixTimeStampSeconds() +
                                    BuildConfig::_TIMER_NEXT_LOAD_SCENARIO_DEDUZAR),
      m_timeNextLoadScenarioLocal(ThreadTimer::GetUnixTimeStampSeconds() +
                                  BuildConfig::_TIMER_NEXT_LOAD_SCENARIO_LOCAL),
      m_taskWaitingGetNewScenario(m_context.routineHost) {}

Scenario::~Scenario() = default;

void Scenario::SetScenario(RuleList rules) {
    if (ml_listRules)
        ml_listRules->clear();
    else
        ml_listRules.emplace();
    mc_adUnitLoader.ForgetRule();
    // A new list restarts the waterfall; the retry that waited for it is no longer needed.
    m_taskWaitingGetNewScenario.Cancel();
    m_is421Reported = false;
    const AdUnitsData* data = Platforms::Platform::GetAdUnitsData();
    for (std::shared_ptr<ARule>& rule : rules) {
        if (rule) AddNetworks(rule->GetAdNetworkType(), data);
        ml_listRules->push_back(std::move(rule));
    }
    PruneHead();
}

void Scenario::AddNetworks(EAdNetworkType::E network, const AdUnitsData* data) {
    if (md_adUnitExample.count(network)) return;
    std::unique_ptr<IExampleAdUnit> unit =
        CreateTemplateAdUnit(network, AdUnitsData::GetIds(data, network, me_adUnitType));
    if (unit) md_adUnitExample.emplace(network, std::move(unit));
}

bool Scenario::SetTypeAdUnit(EAdNetworkType::E network) {
    auto it = md_adUnitExample.find(network);
    if (it == md_adUnitExample.end()) return false;
    mc_adUnitLoader.SetAdUnit(it->second.get());
    return true;
}

bool Scenario::IsShowable(const ARule* rule) const {
    return rule && rule->IsHaveSomethingToShow() && md_adUnitExample.count(rule->GetAdNetworkType());
}

void Scenario::PruneHead() {
    while (ml_listRules && !ml_listRules->empty() && !IsShowable(ml_listRules->front().get()))
        RemovedRules();
}

std::shared_ptr<ARule> Scenario::GetRuleNext() {
    while (ml_listRules && !ml_listRules->empty()) {
        const std::shared_ptr<ARule>& head = ml_listRules->front();
        if (head && head->IsHaveSomethingToShow() && SetTypeAdUnit(head->GetAdNetworkType())) return head;
        RemovedRules();
    }
    return nullptr;
}

void Scenario::RemovedRules() {
    if (ml_listRules && !ml_listRules->empty()) ml_listRules->erase(ml_listRules->begin());
}

void Scenario::RunLoadNextAdUnit() {
    RunLoadNextAdUnitBase();
}

void Scenario::RunLoadNextAdUnitBase() {
    if (!ml_listRules) return;
    ++m_runDepth;
    if (m_runDepth > m_maxRunDepth) m_maxRunDepth = m_runDepth;
    if (m_runDepth > 1) {
        // Asked from inside the running pass (an immediate failure): the pass goes on instead.
        m_isRunAgain = true;
        --m_runDepth;
        return;
    }
    do {
        m_isRunAgain = false;
        if (std::shared_ptr<ARule> rule = GetRuleNext())
            mc_adUnitLoader.RunLoader(std::move(rule));
        else
            GetNewScenario();
    } while (m_isRunAgain);
    --m_runDepth;
}

void Scenario::OnShowing(bool isFailedToLoad) {
    if (!ml_listRules || ml_listRules->empty()) return;
    try {
        const std::shared_ptr<ARule>& head = ml_listRules->front();
        if (!head) throw std::runtime_error("the head rule is missing");
        if (isFailedToLoad) {
            RemovedRules();
        } else if (head->GetCountShowingLimit() >= 0) {
            head->SetCountShowingValue(head->GetCountShowingValue() + 1);
            if (head->GetCountShowingLimit() == 0 ||
                head->GetCountShowingValue() >= head->GetCountShowingLimit())
                RemovedRules();
        } else if (head->GetAdNetworkType() == EAdNetworkType::E::_CROSS_PROMOTION) {
            RemovedRules();
        }
        PruneHead();
    } catch (const std::exception& e) {
        if (m_context.services)
            m_context.services->CrashError(
                "Scenario", "OnShowing: " + EAdUnitType::GetValueName(me_adUnitType), "401", e.what());
    }
}

void Scenario::GetNewScenario() {
    if (m_taskWaitingGetNewScenario.isPending()) {
        if (!m_is421Reported && m_context.services)
            m_context.services->CrashError(
                "Scenario", "GetNewScenario TWO ", "421",
                "try two scenario me_adUnitType = " + EAdUnitType::GetValueName(me_adUnitType));
        m_is421Reported = true;
        return;
    }
    const int64_t now = ThreadTimer::GetUnixTimeStampSeconds();
    int64_t wait = 0;
    if (m_timeNextLoadScenarioLocal < m_timeNextLoadScenarioDeduzar) {
        if (now > m_timeNextLoadScenarioLocal) {
            m_timeNextLoadScenarioLocal = now + BuildConfig::_TIMER_NEXT_LOAD_SCENARIO_LOCAL;
            if (m_context.services) m_context.services->UseStoredDefault(me_adUnitType);
            TaskWaitingGetNewScenario();
            return;
        }
        wait = m_timeNextLoadScenarioLocal - now;
    } else {
        if (now > m_timeNextLoadScenarioDeduzar) {
            m_timeNextLoadScenarioDeduzar = now + BuildConfig::_TIMER_NEXT_LOAD_SCENARIO_DEDUZAR;
            if (m_context.services) m_context.services->AskService(me_adUnitType);
            TaskWaitingGetNewScenario();
            return;
        }
        wait = m_timeNextLoadScenarioDeduzar - now;
    }
    WaitingGetNewScenario(static_cast<int>(wait));
}

void Scenario::WaitingGetNewScenario(int secondWating) {
    m_is421Reported = false;
    m_taskWaitingGetNewScenario.Start(secondWating + 1, [this] { GetNewScenario(); });
}

void Scenario::TaskWaitingGetNewScenario() {
    // A list that arrived inside the call (the stored default) has restarted the waterfall already.
    if (ml_listRules && !ml_listRules->empty()) return;
    const int64_t now = ThreadTimer::GetUnixTimeStampSeconds();
    const int64_t next = std::min(m_timeNextLoadScenarioLocal, m_timeNextLoadScenarioDeduzar);
    m_is421Reported = false;
    m_taskWaitingGetNewScenario.Start(static_cast<int>(next - now) + 1, [this] {
        // Still nothing usable: ask again on the cadence.
        if (!ml_listRules || ml_listRules->empty()) GetNewScenario();
    });
}

}  // namespace Mirt::SDK::Ads
