#pragma once
// The device side of the ad-scenario service: reads the init and scenario replies and the stored default
// scenarios, turns them into one rule list per ad-unit type, has every newly named ad network initialised
// before its rules are used, and hands each list to its type's scenario.
//
// The start-up's gate (MirtCenter.h) may go on before the first init has answered: GoOnWithStored then
// serves the stored settings and default scenarios, as an empty answer would, without reporting it. The
// answer still counts when it comes: a readable one is applied (its settings, its lists replacing the
// stored defaults, pending or handed over), once; an empty or unreadable one is only reported, since the
// stored defaults serve already. Either way the start-up's hook has been used and is not called again.
#include <map>
#include <set>
#include <string>

#include "SDK/Ads/Enums/EAdNetworkType.h"
#include "SDK/Ads/Enums/EAdUnitType.h"
#include "SDK/Ads/Scenario/IScenario.h"
#include "SDK/Callbacks.h"

namespace Mirt::SDK::Ads {

class Deduzar {
public:
    enum class EAdNetworkInitStatus : int { _WAITING_ANSWER = 0, _REJECTED = 1, _INITED = 2 };
    class AdNetworkInitStatus {
    public:
        EAdNetworkInitStatus eAdNetworkInitStatus() const { return me_adNetworkInitStatus; }
        void SetStatus(bool isPermissionReceived) {
            me_adNetworkInitStatus =
                isPermissionReceived ? EAdNetworkInitStatus::_INITED : EAdNetworkInitStatus::_REJECTED;
        }

    private:
        EAdNetworkInitStatus me_adNetworkInitStatus = EAdNetworkInitStatus::_WAITING_ANSWER;
    };

    static void Create(DL_OnDoneOnDone onDone);
    static Deduzar* This() { return mc_this; }

    bool isInitDone() const { return m_isInitDone; }

    void OnInit(const std::string& json, EAdUnitType::E eAdUnitType);
    // The start-up's gate: the first init has not answered in time. Does nothing once it has.
    void GoOnWithStored();
    bool isStoredInUse() const { return m_isStoredInUse; }
    bool isFirstInitAnswered() const { return m_isFirstInitAnswered; }
    void OnScenarioGet(const std::string& json, EAdUnitType::E eAdUnitType, bool isDefault);
    void OnRewardData(const std::string& json);
    void ParseScenarioNew(EAdUnitType::E eAdUnitType, const std::string& json, bool isDefault,
                          bool isAccessPermissionsAddNewNetwotk);
    void OnAddNetworkInit(EAdNetworkType::E eAdNetworkType, bool isPermissionReceived);

    // The scenario of a type registers itself when it is created; a type without one keeps its list pending.
    void SetScenarioOf(EAdUnitType::E type, IScenario* scenario);

    // Read-only views for the state dump and tests.
    const std::map<EAdUnitType::E, RuleList>& scenarioRulesAdType() const { return md_scenarioRulesAdType; }
    const std::map<EAdNetworkType::E, AdNetworkInitStatus>& adNetworkInitStatus() const {
        return md_adNetworkInitStatus;
    }
    EAdUnitType::E adUnitType() const { return me_adUnitType; }

private:
    Deduzar() = default;
    void SetInScenarioNewRules(EAdUnitType::E type);
    void SetInScenarioNewRules2(EAdUnitType::E type);
    void HandOver(EAdUnitType::E type);
    // The stored media and click bases and the session period, as the init left them.
    void ApplyStoredSettings();

    DL_OnDoneOnDone mDL_onDone;
    bool m_isInitDone = false;
    bool m_isFirstInitAnswered = false;
    bool m_isStoredInUse = false;
    // The types whose pending list is the gate's stored default, which the first init's answer replaces.
    std::set<EAdUnitType::E> ms_gateDefaults;
    std::map<EAdUnitType::E, RuleList> md_scenarioRulesAdType;
    std::map<EAdNetworkType::E, AdNetworkInitStatus> md_adNetworkInitStatus;
    EAdUnitType::E me_adUnitType = EAdUnitType::E::_ERROR;
    std::map<EAdUnitType::E, IScenario*> md_scenarios;

    static inline Deduzar* mc_this = nullptr;
};

}  // namespace Mirt::SDK::Ads
