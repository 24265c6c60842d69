#include "SDK/VuviZaz.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "SDK/Ads/Scenario/IScenarioKinds.h"
#include "SDK/MirtSDK.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"

namespace Mirt {
using SDK::Ads::EAdUnitStatus;
using SDK::Ads::EGravity;
using SDK::Ads::IScenarioBanner;
using SDK::Ads::IScenarioGameTop;
using SDK::Ads::IScenarioReward;

void VuviZaz::Bind(Engine::Fields& f) {
    f("m_isTesting", m_isTesting);
    f("m_vuviZazAccountId", m_vuviZazAccountId, Engine::kSecret);
    f("m_vuviZazToken", m_vuviZazToken, Engine::kSecret);
    f("m_isKidsMode", m_isKidsMode);
    f("me_contentRating", me_contentRating);
    f("me_storeType", me_storeType);
    f("m_GooglePlay_PackageName", m_GooglePlay_PackageName);
    f("m_Huawei_AppID", m_Huawei_AppID);
    f("m_Apple_AppID", m_Apple_AppID);
    f("m_Amazon_PackageName", m_Amazon_PackageName);
    f("m_isCrossPromotion", m_isCrossPromotion);
    f("m_isMirtAdvertising", m_isMirtAdvertising);
    f("m_isExchange", m_isExchange);
    f("m_isAdmob", m_isAdmob);
    f("m_isFacebook", m_isFacebook);
    f("m_isUnityAds", m_isUnityAds);
    f("m_isHuAds", m_isHuAds);
    f("m_isAppLovin", m_isAppLovin);
    f("m_isIronSource", m_isIronSource);
    f("m_isGameOffers", m_isGameOffers);
    f("m_bannerIsUse", m_bannerIsUse);
    f("m_isBackground", m_isBackground);
    f("m_backgroungColor", m_backgroungColor);
    f("me_bannerGravity", me_bannerGravity);
    f("m_interstitialIsUse", m_interstitialIsUse);
    f("m_interstitialPeriodShow", m_interstitialPeriodShow);
    f("m_rewardIsUse", m_rewardIsUse);
    f("m_gameTopIsUse", m_gameTopIsUse);
}

void VuviZaz::Init() {
    mi_this = this;
    mi_thisGet = this;
}

void VuviZaz::SetContentRating(int contentRating) {
    if (!IsContentRating(contentRating)) {
        Engine::Debug::WarnOnce(
            Engine::Str("VuviZaz|content rating|", contentRating),
            Engine::Str("VuviZaz: content rating ", contentRating, " is not 0, 1 or 2; the rating stays ",
                        static_cast<int>(me_contentRating)));
        return;
    }
    me_contentRating = static_cast<EContentRating>(contentRating);
}

void VuviZaz::SetKidsMode(bool isKidsMode) {
    m_isKidsMode = isKidsMode;
}

std::string VuviZaz::GetPackageName() const {
    switch (me_storeType) {
        case EStoreType::_GOOGLE_PLAY:
            return m_GooglePlay_PackageName.size() > 5 ? m_GooglePlay_PackageName
                                                       : Engine::Application::identifier();
        case EStoreType::_HUAWEI:
            return m_Huawei_AppID;
        case EStoreType::_APPLE:
            return m_Apple_AppID;
        case EStoreType::_AMAZON:
            return m_Amazon_PackageName.size() > 5 ? m_Amazon_PackageName : Engine::Application::identifier();
    }
    return Engine::Application::identifier();
}

void VuviZaz::BannerFonColor(Engine::Color color) {
    m_backgroungColor = color;
    if (SDK::UI::IViewBannerFon* strip = SDK::UI::IViewBannerFon::mi_this) strip->SetColor(color);
}

void VuviZaz::BannerShow() {
    if (!m_bannerIsUse) return;
    // Nothing is displayed: the strip that would lie under a banner goes away.
    if (SDK::UI::IViewBannerFon* strip = SDK::UI::IViewBannerFon::mi_this) strip->SetActive(false);
}

void VuviZaz::BannerHide() {
    if (!m_bannerIsUse) return;
    if (IScenarioBanner* banner = IScenarioBanner::mi_this) banner->Hide();
}

void VuviZaz::BannerSetGravity(EGravity gravity) {
    me_bannerGravity = gravity;
    if (!m_bannerIsUse) return;
    if (IScenarioBanner* banner = IScenarioBanner::mi_this) banner->SetGravity();
}

float VuviZaz::BannerGetHeight() {
    if (!m_bannerIsUse) return 0;
    IMirtSDK* sdk = MirtSDK::This();
    if (!sdk) return 0;
    return sdk->BannerGetHeight() + sdk->BannerGetHeightExtra(me_bannerGravity);
}

void VuviZaz::InterstitialSetPeriodShow(int periodShow) {
    if (periodShow > 0) m_interstitialPeriodShow = periodShow;
}

EAdUnitStatus VuviZaz::IsInterstitialReady() {
    // Interstitials are kept loaded but never displayed, so a used type is never ready.
    return m_interstitialIsUse ? EAdUnitStatus::_NULL : EAdUnitStatus::_NOT_USED;
}

void VuviZaz::InterstitialShow(DL_OnBeforeShowing, DL_OnInterstitialClosed onInterstitialClosed) {
    if (onInterstitialClosed) onInterstitialClosed(IsInterstitialReady());
}

int VuviZaz::RewardGetTimeToShowing() {
    if (!m_rewardIsUse) return 99;
    IScenarioReward* reward = IScenarioReward::mi_this;
    return reward ? reward->RewardGetTimeToShowing() : 99;
}

EAdUnitStatus VuviZaz::RewardIsReady() {
    if (!m_rewardIsUse) return EAdUnitStatus::_NOT_USED;
    IScenarioReward* reward = IScenarioReward::mi_this;
    return reward ? reward->IsReady() : EAdUnitStatus::_NULL;
}

void VuviZaz::RewardShow(DL_OnRewardFinished onRewardFinished, std::string key, std::string value) {
    if (onRewardFinished) onRewardFinished(false, key, value);
}

void VuviZaz::RewardShowIgnore(DL_OnRewardFinished onRewardFinished, std::string key, std::string value) {
    IScenarioReward* reward = m_rewardIsUse ? IScenarioReward::mi_this : nullptr;
    if (reward) {
        reward->Show(std::move(onRewardFinished), true, std::move(key), std::move(value));
        return;
    }
    if (onRewardFinished) onRewardFinished(false, key, value);
}

void VuviZaz::GameTopShow(DL_OnBeforeShowing onBeforeShowing, DL_OnDone onFinish) {
    if (!m_gameTopIsUse) {
        if (onFinish) onFinish();
        return;
    }
    IScenarioGameTop* top = IScenarioGameTop::mi_this;
    if (!top) {
        // Before the SDK has started there is no bar; the caller goes on.
        Engine::Debug::WarnOnce("VuviZaz|game top before its scenario",
                                "VuviZaz: GameTopShow before the game-top scenario exists; finished at once");
        if (onFinish) onFinish();
        return;
    }
    top->Show(std::move(onBeforeShowing), std::move(onFinish));
}

void VuviZaz::GameTopHide() {
    if (!m_gameTopIsUse) return;
    if (IScenarioGameTop* top = IScenarioGameTop::mi_this) top->Hide();
}

void VuviZaz::GameTopSetGravity(EGravity gravity) {
    if (!m_gameTopIsUse) return;
    if (SDK::UI::IViewGameTop* view = SDK::UI::IViewGameTop::mi_this) view->SetGravity(gravity);
}

}  // namespace Mirt
