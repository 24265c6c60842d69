#include "SDK/Ads/Scenario/ScenarioReward.h"

#include "SDK/Ads/Units/ExampleReward.h"
#include "SDK/Ads/dbLocal.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"
#include "SDK/VuviZaz.h"

namespace Mirt::SDK::Ads {

ScenarioReward::ScenarioReward(ScenarioContext context)
    : Scenario(EAdUnitType::E::_REWARD, std::move(context)) {}

void ScenarioReward::Create(ScenarioContext context) {
    if (mc_this) return;
    mc_this = new ScenarioReward(std::move(context));
    IScenarioReward::mi_this = mc_this;
}

std::unique_ptr<IExampleAdUnit> ScenarioReward::CreateTemplateAdUnit(EAdNetworkType::E network,
                                                                     AdUnitIds adUnits) {
    return std::make_unique<ExampleReward>(network, std::move(adUnits), this, context().units);
}

int ScenarioReward::RewardGetTimeToShowing() const {
    IdbLocal* db = dbLocal::This();
    const int seconds = db ? db->isRewardTimeOk() : 0;
    return seconds < 0 ? 0 : seconds;
}

EAdUnitStatus ScenarioReward::IsReady() const {
    return mc_adUnitLoader.eAdUnitStatus();
}

bool ScenarioReward::CanDisplay() {
    const ARule* rule = mc_adUnitLoader.aRule();
    if (!rule || mc_adUnitLoader.eAdUnitStatus() != EAdUnitStatus::_READY) return false;
    const int network = static_cast<int>(rule->GetAdNetworkType());
    if (network >= 3 && network <= 8) return true;  // the plugin's unit displays itself
    return UI::IViewReward::mi_this != nullptr;
}

void ScenarioReward::Show(DL_OnRewardFinished onRewardFinished, bool isShowIgnore, std::string key,
                          std::string value) {
    IVuviZazGet* settings = VuviZaz::thisGet();
    if (!settings || !settings->rewardIsUse()) {
        if (onRewardFinished) onRewardFinished(false, key, value);
        return;
    }
    // The request this one replaces hears that it got nothing.
    if (DL_OnRewardFinished replaced = std::move(mDl_onRewardFinished)) {
        mDl_onRewardFinished = nullptr;
        replaced(false, m_key, m_value);
    }
    mDl_onRewardFinished = std::move(onRewardFinished);
    m_key = std::move(key);
    m_value = std::move(value);
    m_isShowIgnorem = isShowIgnore;
    IdbLocal* db = dbLocal::This();
    const bool allowed = isShowIgnore || (db && db->isRewardAvailable());
    if (allowed && CanDisplay() && mc_adUnitLoader.ShowAdUnitReady() == EAdUnitStatus::_READY) return;
    OnRewardFinished(false);
}

void ScenarioReward::OnRewardFinished(bool isRewardFinished) {
    DL_OnRewardFinished callback = std::move(mDl_onRewardFinished);
    mDl_onRewardFinished = nullptr;
    if (callback) callback(isRewardFinished, m_key, m_value);
}

}  // namespace Mirt::SDK::Ads
