#pragma once
// The loader a scenario drives: the current rule and the ad unit of its network. ShowAdUnitReady with no
// current rule (a new list has just replaced the old one and nothing of it was loaded yet) answers the unit's
// status and shows nothing.
#include <memory>

#include "SDK/Ads/Rules/ARule.h"
#include "SDK/Ads/Units/IExampleAdUnit.h"

namespace Mirt::SDK::Ads {

class AdUnitLoader {
public:
    // Remembers the rule and has the current ad unit load it.
    void RunLoader(std::shared_ptr<ARule> aRule);
    EAdUnitStatus eAdUnitStatus() const;
    EAdUnitStatus ShowAdUnitReady();
    void Hide();

    void SetAdUnit(IExampleAdUnit* adUnit) { mi_exampleAdUnit = adUnit; }
    void ForgetRule() { m_aRule.reset(); }
    const ARule* aRule() const { return m_aRule.get(); }
    IExampleAdUnit* exampleAdUnit() const { return mi_exampleAdUnit; }
    int showTime() const { return m_showTime; }

private:
    std::shared_ptr<ARule> m_aRule;
    IExampleAdUnit* mi_exampleAdUnit = nullptr;
    int m_showTime = 0;
};

}  // namespace Mirt::SDK::Ads
