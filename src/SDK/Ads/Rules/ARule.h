#pragma once
// One rule of a scenario's waterfall: which network serves it, at what price level, how often.
#include "SDK/Ads/Enums/EAdNetworkType.h"

namespace Mirt::SDK::Ads {

class RuleCrossData;

class ARule {
public:
    virtual ~ARule() = default;
    virtual int GetRuleId() const { return -1; }
    virtual int GetPriority() const { return 0; }
    virtual const RuleCrossData* GetRuleCrossData() const { return nullptr; }

    EAdNetworkType::E GetAdNetworkType() const { return me_adNetworkType; }
    int GetShowTime() const { return m_showTime; }
    void SetTimerAfterUsed(int showTime) { m_showTime = showTime; }
    int GetAdUnitPrice() const { return m_adUnitPrice; }
    int GetCountShowingLimit() const { return m_countShowingLimit; }
    int GetCountShowingValue() const { return m_countShowingValue; }
    void SetCountShowingValue(int value) { m_countShowingValue = value; }
    // Unlimited, or a limit that the count has not reached.
    bool IsHaveSomethingToShow() const {
        return m_countShowingLimit == -1 ||
               (m_countShowingLimit > 0 && m_countShowingValue < m_countShowingLimit);
    }

protected:
    int m_showTime = 0;
    EAdNetworkType::E me_adNetworkType = EAdNetworkType::E::_ERROR;
    int m_adUnitPrice = 0;
    int m_countShowingLimit = -1;
    int m_countShowingValue = 0;
};

}  // namespace Mirt::SDK::Ads
