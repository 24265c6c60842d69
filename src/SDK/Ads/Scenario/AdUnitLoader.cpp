#include "SDK/Ads/Scenario/AdUnitLoader.h"

namespace Mirt::SDK::Ads {

void AdUnitLoader::RunLoader(std::shared_ptr<ARule> aRule) {
    if (!aRule) return;
    m_aRule = std::move(aRule);
    m_showTime = m_aRule->GetShowTime();
    // The rule stays alive through its own load, even when a failure inside the call removes it.
    std::shared_ptr<ARule> rule = m_aRule;
    if (mi_exampleAdUnit)
        mi_exampleAdUnit->Load(rule->GetAdUnitPrice(), rule->GetRuleId(), rule->GetRuleCrossData());
}

EAdUnitStatus AdUnitLoader::eAdUnitStatus() const {
    return mi_exampleAdUnit ? mi_exampleAdUnit->eAdUnitStatus() : EAdUnitStatus::_NULL;
}

EAdUnitStatus AdUnitLoader::ShowAdUnitReady() {
    if (!mi_exampleAdUnit) return EAdUnitStatus::_NULL;
    if (!m_aRule) return mi_exampleAdUnit->eAdUnitStatus();
    return mi_exampleAdUnit->Show(m_showTime);
}

void AdUnitLoader::Hide() {
    if (mi_exampleAdUnit) mi_exampleAdUnit->Hide();
}

}  // namespace Mirt::SDK::Ads
