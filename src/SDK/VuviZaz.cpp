#include "SDK/VuviZaz.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "SDK/MirtSDK.h"

namespace Mirt {
using SDK::Ads::EAdUnitStatus;
using SDK::Ads::EGravity;

void VuviZaz::Bind(Engine::Fields& f) {
    f("m_isTesting", m_isTesting);
    f("m_vuviZazAccountId", m_vuviZazAccountId);
    f("m_vuviZazToken", m_vuviZazToken);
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

bool VuviZaz::Usable(bool isUse, const char* typeName) {
    if (!isUse) return false;
    // The scenario kinds that show ads are not part of this build; a type switched on in the settings is
    // answered like one that is not used, and said so once.
    Engine::Debug::WarnOnce(
        Engine::Str("VuviZaz|ad kind not in this build|", typeName),
        Engine::Str("VuviZaz: ", typeName, " is switched on but this build shows no ads of that kind"));
    return false;
}

void VuviZaz::BannerFonColor(Engine::Color color) {
    m_backgroungColor = color;
}

void VuviZaz::BannerShow() {
    Usable(m_bannerIsUse, "banner");
}

void VuviZaz::BannerHide() {
    Usable(m_bannerIsUse, "banner");
}

void VuviZaz::BannerSetGravity(EGravity gravity) {
    me_bannerGravity = gravity;
    Usable(m_bannerIsUse, "banner");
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
    // Nothing is ever shown here, so a used type is never ready.
    return m_interstitialIsUse ? EAdUnitStatus::_NULL : EAdUnitStatus::_NOT_USED;
}

void VuviZaz::InterstitialShow(DL_OnBeforeShowing, DL_OnInterstitialClosed onInterstitialClosed) {
    if (onInterstitialClosed) onInterstitialClosed(IsInterstitialReady());
}

int VuviZaz::RewardGetTimeToShowing() {
    Usable(m_rewardIsUse, "reward");
    return 99;
}

EAdUnitStatus VuviZaz::RewardIsReady() {
    Usable(m_rewardIsUse, "reward");
    return EAdUnitStatus::_NOT_USED;
}

void VuviZaz::RewardShow(DL_OnRewardFinished onRewardFinished, std::string key, std::string value) {
    if (onRewardFinished) onRewardFinished(false, key, value);
}

void VuviZaz::RewardShowIgnore(DL_OnRewardFinished onRewardFinished, std::string key, std::string value) {
    Usable(m_rewardIsUse, "reward");
    if (onRewardFinished) onRewardFinished(false, key, value);
}

void VuviZaz::GameTopShow(DL_OnBeforeShowing, DL_OnDone onFinish) {
    Usable(m_gameTopIsUse, "game top");
    if (onFinish) onFinish();
}

void VuviZaz::GameTopHide() {
    Usable(m_gameTopIsUse, "game top");
}

void VuviZaz::GameTopSetGravity(EGravity) {
    Usable(m_gameTopIsUse, "game top");
}

}  // namespace Mirt
