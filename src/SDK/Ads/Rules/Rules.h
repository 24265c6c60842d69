#pragma once
// The rule kinds built from the scenario service's records.
#include "SDK/Ads/Rules/ARule.h"
#include "SDK/Ads/Rules/RuleCrossData.h"
#include "SDK/Net/Replies/TDeduzar_Scenario.h"

namespace Mirt::SDK::Ads {

// A rule of networks 1..8.
class RuleOther : public ARule {
public:
    int GetRuleId() const override { return m_ruleId; }
    RuleOther& Set(EAdNetworkType::E network, const Net::TRules& rule) {
        me_adNetworkType = network;
        m_ruleId = rule.U;
        m_showTime = rule.S;
        m_adUnitPrice = rule.P;
        m_countShowingLimit = rule.L;
        m_countShowingValue = rule.V;
        return *this;
    }

protected:
    int m_ruleId = 0;
};

// One cross-promotion creative: shown at most once per rule list, at the high price level.
class RuleCross : public RuleOther {
public:
    const RuleCrossData* GetRuleCrossData() const override { return &m_ruleCrossData; }
    RuleCross& Set(EAdNetworkType::E network, int ruleId, int showTime, const Net::TBlock& block) {
        m_showTime = showTime;
        me_adNetworkType = network;
        m_countShowingValue = 0;
        m_ruleId = ruleId;
        m_adUnitPrice = 2;
        m_countShowingLimit = 1;
        m_ruleCrossData.SetDataFromBlock(block.Y, block.C, block.S, block.I, block.V, block.T, block.D);
        return *this;
    }

private:
    RuleCrossData m_ruleCrossData;
};

// A game-top promotion: unlimited, no rule id of its own.
class RuleGameTop : public ARule {
public:
    explicit RuleGameTop(const Net::TRules& rule) {
        me_adNetworkType = EAdNetworkType::E::_GAME_OFFERS;
        m_countShowingLimit = -1;
        m_countShowingValue = 0;
        m_showTime = 0;
        m_adUnitPrice = 0;
        m_ruleCrossData.SetDataFromGameTop(rule.Y, rule.C, rule.I, rule.T, rule.D, rule.iP, rule.iB);
    }
    const RuleCrossData* GetRuleCrossData() const override { return &m_ruleCrossData; }

private:
    RuleCrossData m_ruleCrossData;
};

}  // namespace Mirt::SDK::Ads
