#include "SDK/Ads/Deduzar.h"

#include <exception>

#include "Engine/Core/Log.h"
#include "SDK/Ads/ThreadTimer.h"
#include "SDK/Ads/Units/LoaderAdUnit.h"
#include "SDK/Ads/dbLocal.h"
#include "SDK/MirtSDK.h"
#include "SDK/Net/NetRequest.h"
#include "SDK/Net/Replies/TDeduzar_Init.h"
#include "SDK/Net/Replies/TDeduzar_Scenario.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViewSettings.h"

namespace Mirt::SDK::Ads {

// A repeated call keeps the instance with its lists and statuses and only replaces the hook.
void Deduzar::Create(DL_OnDoneOnDone onDone) {
    if (!mc_this) mc_this = new Deduzar();
    mc_this->mDL_onDone = std::move(onDone);
}

// Only stores the pointer; a list already pending stays until the next hand-over for its type.
void Deduzar::SetScenarioOf(EAdUnitType::E type, IScenario* scenario) {
    md_scenarios[type] = scenario;
}

void Deduzar::ApplyStoredSettings() {
    // The stored media and click bases; an empty one leaves the built-in base in place.
    if (IdbLocal* db = dbLocal::This()) {
        LoaderAdUnit::SetUrlDomins(db->domenUrlImage(), db->domenUrlVideo());
        UI::AdUnitViewSettings::SetUrlDomins(db->domenUrlClick());
    }
    if (IThreadTimer* timer = ThreadTimer::This())
        if (IdbLocal* db = dbLocal::This()) timer->SetSessionPeriod(db->sessionPeriod());
}

void Deduzar::OnInit(const std::string& json, EAdUnitType::E eAdUnitType) {
    const bool isFirstInit = eAdUnitType == EAdUnitType::E::_SELECT && !m_isFirstInitAnswered;
    if (isFirstInit) m_isFirstInitAnswered = true;
    if (isFirstInit && m_isStoredInUse) {
        // Late, after the gate: only a readable answer changes anything.
        bool readable = !json.empty();
        if (readable) {
            try {
                Net::TDeduzar_Scenario::Read(json);
            } catch (const std::exception&) {
                readable = false;
            }
        }
        if (!readable) {
            // Read once more for its report alone; the stored defaults serve already.
            Net::TDeduzar_Scenario::ParseScenario(eAdUnitType, json, false);
            Engine::Debug::LogWarning("Deduzar: the late init answer is unusable; the stored settings stay");
            return;
        }
        Engine::Debug::Log("Deduzar: the init answer came after the start-up went on; applying it now");
    }
    if (!json.empty()) m_isInitDone = Net::TDeduzar_Init::Parse(json);
    ApplyStoredSettings();
    ParseScenarioNew(eAdUnitType, json, false, true);
}

void Deduzar::GoOnWithStored() {
    if (m_isFirstInitAnswered || m_isStoredInUse) return;
    m_isStoredInUse = true;
    ApplyStoredSettings();
    std::set<EAdUnitType::E> before;
    for (const auto& entry : md_scenarioRulesAdType)
        before.insert(entry.first);
    // As an empty answer would, without its report: the service has not failed yet, it is only late.
    ParseScenarioNew(EAdUnitType::E::_SELECT, "", true, true);
    for (const auto& entry : md_scenarioRulesAdType)
        if (!before.count(entry.first)) ms_gateDefaults.insert(entry.first);
}

void Deduzar::OnScenarioGet(const std::string& json, EAdUnitType::E eAdUnitType, bool isDefault) {
    ParseScenarioNew(eAdUnitType, json, isDefault, false);
}

void Deduzar::OnRewardData(const std::string& json) {
    if (json.empty()) {
        Net::NetRequest::CrashError("Deduzar", "OnRewardData", "403", "_json.Length = 0");
        return;
    }
    Net::TDeduzar_Reward::Parse(json);
}

void Deduzar::ParseScenarioNew(EAdUnitType::E type, const std::string& json, bool isDefault, bool isAccess) {
    if (isAccess) me_adUnitType = type;
    std::set<EAdNetworkType::E> added;
    for (const Net::TQueueAdUnit& queue : Net::TDeduzar_Scenario::ParseScenario(type, json, isDefault)) {
        if (!queue.R) continue;
        RuleList rules = Net::TDeduzar_Scenario::CreateRulesInScenario(queue);
        if (rules.empty()) continue;
        EAdUnitType::E queueType = EAdUnitType::GetName(queue.A);
        // A pending list is never replaced, but for the gate's stored default by a list of the service.
        if (auto pending = md_scenarioRulesAdType.find(queueType); pending != md_scenarioRulesAdType.end()) {
            if (isDefault || !ms_gateDefaults.erase(queueType)) continue;
            md_scenarioRulesAdType.erase(pending);
        }
        if (isAccess)
            for (const auto& rule : rules)
                if (md_adNetworkInitStatus.try_emplace(rule->GetAdNetworkType()).second)
                    added.insert(rule->GetAdNetworkType());
        md_scenarioRulesAdType.emplace(queueType, std::move(rules));
    }
    if (isAccess) {
        // Immediate answers update statuses during this walk; the set of entries stays as it is.
        std::vector<EAdNetworkType::E> waiting;
        for (const auto& [network, status] : md_adNetworkInitStatus)
            if (status.eAdNetworkInitStatus() == EAdNetworkInitStatus::_WAITING_ANSWER)
                waiting.push_back(network);
        if (!waiting.empty()) {
            // One that was named before has been asked already (the gate's defaults, then a late answer).
            for (EAdNetworkType::E network : waiting) {
                if (!added.count(network)) continue;
                if (IMirtSDK* sdk = MirtSDK::This()) sdk->AddNetworkInit(network);
            }
            return;
        }
    }
    SetInScenarioNewRules(type);
    me_adUnitType = EAdUnitType::E::_ERROR;
}

void Deduzar::OnAddNetworkInit(EAdNetworkType::E eAdNetworkType, bool isPermissionReceived) {
    bool anyWaiting = false;
    for (auto& [network, status] : md_adNetworkInitStatus) {
        if (network == eAdNetworkType) status.SetStatus(isPermissionReceived);
        // A rejection counts as an answer too, so a refused network does not hold the lists back.
        if (status.eAdNetworkInitStatus() == EAdNetworkInitStatus::_WAITING_ANSWER) anyWaiting = true;
    }
    if (anyWaiting) return;
    // Late answers after the hand-over find me_adUnitType at _ERROR and hand nothing over.
    SetInScenarioNewRules(me_adUnitType);
    me_adUnitType = EAdUnitType::E::_ERROR;
}

void Deduzar::SetInScenarioNewRules(EAdUnitType::E type) {
    if (mDL_onDone) {
        // The hook is taken out before it runs, so it fires once and a Create called from within
        // it can set a new one. The lambda holds type by value, since the callers reset
        // me_adUnitType right afterwards.
        DL_OnDoneOnDone hook = std::move(mDL_onDone);
        mDL_onDone = nullptr;
        hook([this, type] { SetInScenarioNewRules2(type); });
        return;
    }
    SetInScenarioNewRules2(type);
}

void Deduzar::SetInScenarioNewRules2(EAdUnitType::E type) {
    using E = EAdUnitType::E;
    switch (type) {
        case E::_SELECT:
            for (E t : {E::_BANNER, E::_INTERSTITIAL, E::_REWARD, E::_GAME_TOP})
                HandOver(t);
            break;
        case E::_BANNER:
        case E::_INTERSTITIAL:
        case E::_REWARD:
        case E::_GAME_TOP:
            HandOver(type);
            break;
        // _ERROR and _GAME_LIST hand nothing over.
        default:
            break;
    }
}

void Deduzar::HandOver(EAdUnitType::E type) {
    auto scenario = md_scenarios.find(type);
    if (scenario == md_scenarios.end() || !scenario->second) return;  // a list waits for its scenario
    auto it = md_scenarioRulesAdType.find(type);
    if (it == md_scenarioRulesAdType.end() || it->second.empty()) {
        // Nothing usable came (the service and the mirror down, stored defaults of switched-off networks):
        // a scenario that never had a list starts with an empty one, so that it asks again on its own
        // cadence instead of waiting for the rest of the run.
        if (!scenario->second->IsStarted()) {
            scenario->second->SetScenario({});
            scenario->second->RunLoadNextAdUnit();
        }
        return;
    }
    RuleList rules = std::move(it->second);
    md_scenarioRulesAdType.erase(it);
    ms_gateDefaults.erase(type);
    scenario->second->SetScenario(std::move(rules));
    scenario->second->RunLoadNextAdUnit();
}

}  // namespace Mirt::SDK::Ads
