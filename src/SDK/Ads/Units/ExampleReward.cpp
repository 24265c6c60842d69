#include "SDK/Ads/Units/ExampleReward.h"

namespace Mirt::SDK::Ads {

ExampleReward::ExampleReward(EAdNetworkType::E network, AdUnitIds ids, IRewardUnitScenario* scenario,
                             AdUnitServices services)
    : ExampleAdUnit(EAdUnitType::E::_REWARD, network, std::move(ids), std::move(services)),
      mi_scenario(scenario) {
    CreateClient(EGravity::BOTTOM);
}

void ExampleReward::Load(int adUnitPrice, int ruleId, const RuleCrossData* ruleCrossData) {
    LoadWhenNewOrFailed(adUnitPrice, ruleId, ruleCrossData);
}

void ExampleReward::OnLoaded() {
    m_isRewardFinished = false;
    me_adUnitStatus = EAdUnitStatus::_READY;
    if (IsOwnNetwork(me_adNetworkType) && events())
        events()->SendEventLoaded(me_adNetworkType, EAdUnitType::E::_REWARD, m_adUnitPrice, m_mirtAdId);
}

void ExampleReward::OnFailedToLoad(int errorCode, std::string) {
    SetFailedStatus(errorCode);
    ReportFailure(errorCode);
    if (!mi_scenario) return;
    mi_scenario->OnShowing(true);
    mi_scenario->RunLoadNextAdUnit();
}

void ExampleReward::OnShowing() {
    if (mi_scenario) mi_scenario->OnShowing(false);
    if (events())
        events()->SendEventShowing(me_adNetworkType, EAdUnitType::E::_REWARD, m_adUnitPrice, m_ruleId,
                                   m_mirtAdId);
}

void ExampleReward::OnClicked() {
    if (events())
        events()->SendEventClick(me_adNetworkType, EAdUnitType::E::_REWARD, m_adUnitPrice, m_ruleId,
                                 m_mirtAdId);
}

void ExampleReward::OnClosed() {
    me_adUnitStatus = EAdUnitStatus::_NULL;
    if (mi_scenario) mi_scenario->OnRewardFinished(m_isRewardFinished);
}

void ExampleReward::OnDestroy() {
    m_isRewardFinished = false;
    if (mi_scenario) mi_scenario->RunLoadNextAdUnit();
}

void ExampleReward::OnRewarded() {
    m_isRewardFinished = true;
    if (events())
        events()->SendEventRewarded(me_adNetworkType, m_adUnitPrice, m_ruleId, m_mirtAdId,
                                    mi_scenario && mi_scenario->isShowIgnorem());
}

}  // namespace Mirt::SDK::Ads
