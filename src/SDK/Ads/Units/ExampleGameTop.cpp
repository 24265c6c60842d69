#include "SDK/Ads/Units/ExampleGameTop.h"

#include "Engine/Core/Log.h"

namespace Mirt::SDK::Ads {

ExampleGameTop::ExampleGameTop(EAdNetworkType::E network, IGameTopUnitScenario* scenario,
                               AdUnitServices services)
    : ExampleAdUnit(EAdUnitType::E::_GAME_TOP, network, {}, std::move(services)), mi_scenario(scenario) {
    CreateClient(EGravity::TOP);
}

void ExampleGameTop::SetGravity(EGravity gravity) {
    if (mi_clientAdUnit) mi_clientAdUnit->SetGravity(gravity);
}

void ExampleGameTop::Load(int, int ruleId, const RuleCrossData* ruleCrossData) {
    if (IsLock()) {
        me_adUnitStatus = EAdUnitStatus::_FAILED;
        Destroy();
        return;
    }
    me_adUnitStatus = EAdUnitStatus::_LOADING;
    if (!mi_clientAdUnit || !ruleCrossData) {
        Engine::Debug::WarnOnce("ExampleGameTop|nothing to load",
                                "game top: no loader or no creative; the bar stays empty");
        OnFailedToLoad(mi_clientAdUnit ? EAdUnitLoadFailed::_ERROR_NO_CREATIVE_LOCAL
                                       : EAdUnitLoadFailed::_ERROR_NO_CLIENT_LOCAL,
                       "nothing to load");
        return;
    }
    mi_clientAdUnit->Load(me_adNetworkType, ruleCrossData, ruleId);
}

void ExampleGameTop::Hide() {
    if (mi_clientAdUnit) mi_clientAdUnit->Hide();
}

void ExampleGameTop::Destroy() {
    if (mi_clientAdUnit) {
        mi_clientAdUnit->Hide();
        mi_clientAdUnit->Destroy();
    }
    me_adUnitStatus = EAdUnitStatus::_NULL;
}

void ExampleGameTop::OnLoaded() {
    me_adUnitStatus = EAdUnitStatus::_READY;
    if (mi_scenario) mi_scenario->OnLoaded();
}

void ExampleGameTop::OnFailedToLoad(int errorCode, std::string) {
    me_adUnitStatus = EAdUnitStatus::_FAILED;
    if (errorCode == EAdUnitLoadFailed::_ERROR_CODE_NETWORK_ERROR)
        SetLock();
    else if (!EAdUnitLoadFailed::IsLocal(errorCode) && events())
        events()->SendEventLoadFailed(me_adNetworkType, EAdUnitType::E::_GAME_TOP, m_adUnitPrice, m_mirtAdId,
                                      errorCode);
    Destroy();
}

void ExampleGameTop::OnShowing() {
    if (events())
        events()->SendEventShowing(me_adNetworkType, EAdUnitType::E::_GAME_TOP, m_adUnitPrice, m_ruleId,
                                   m_mirtAdId);
}

void ExampleGameTop::OnClicked() {
    if (events())
        events()->SendEventClick(me_adNetworkType, EAdUnitType::E::_GAME_TOP, m_adUnitPrice, m_ruleId,
                                 m_mirtAdId);
}

void ExampleGameTop::OnDestroy() {
    Destroy();
}

}  // namespace Mirt::SDK::Ads
