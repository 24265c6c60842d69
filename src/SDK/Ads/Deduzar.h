#pragma once
// The device side of the ad-scenario service: reads the init and scenario replies and the stored default
// scenarios, turns them into one rule list per ad-unit type, has every newly named ad network initialised
// before its rules are used, and hands each list to its type's scenario.
#include <map>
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

    DL_OnDoneOnDone mDL_onDone;
    bool m_isInitDone = false;
    std::map<EAdUnitType::E, RuleList> md_scenarioRulesAdType;
    std::map<EAdNetworkType::E, AdNetworkInitStatus> md_adNetworkInitStatus;
    EAdUnitType::E me_adUnitType = EAdUnitType::E::_ERROR;
    std::map<EAdUnitType::E, IScenario*> md_scenarios;

    static inline Deduzar* mc_this = nullptr;
};

}  // namespace Mirt::SDK::Ads
