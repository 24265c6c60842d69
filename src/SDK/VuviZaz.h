#pragma once
// The ads facade: the one way the game and the SDK reach advertising, and the app's advertising settings
// (editor values on the central object). It forwards to the scenario kinds, the banner strip and the
// game-top view through their interfaces (IScenarioKinds.h, AdUnitViews.h); before those exist a call that
// would wait for them answers at once. Banners and interstitials are kept loaded and never displayed.
// The content rating takes 0, 1 or 2 only; any other number keeps the current rating, said once.
#include <string>

#include "Engine/Core/Math.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"
#include "SDK/Ads/Enums/AdEnums.h"
#include "SDK/Callbacks.h"

namespace Mirt {

class IVuviZaz {
public:
    virtual ~IVuviZaz() = default;
    virtual std::string vuviZazAccountId() const = 0;
    virtual std::string vuviZazToken() const = 0;
    virtual bool isKidsMode() const = 0;
    virtual EStoreType eStoreType() const = 0;
    virtual EContentRating eContentRating() const = 0;
    virtual std::string GetPackageName() const = 0;
    virtual void BannerFonColor(Engine::Color color) = 0;
    virtual void BannerShow() = 0;
    virtual void BannerHide() = 0;
    virtual void BannerSetGravity(SDK::Ads::EGravity gravity) = 0;
    virtual float BannerGetHeight() = 0;
    virtual void InterstitialSetPeriodShow(int periodShow) = 0;
    virtual SDK::Ads::EAdUnitStatus IsInterstitialReady() = 0;
    virtual void InterstitialShow(DL_OnBeforeShowing onBeforeShowing,
                                  DL_OnInterstitialClosed onInterstitialClosed) = 0;
    virtual int RewardGetTimeToShowing() = 0;
    virtual SDK::Ads::EAdUnitStatus RewardIsReady() = 0;
    virtual void RewardShow(DL_OnRewardFinished onRewardFinished, std::string key, std::string value) = 0;
    virtual void RewardShowIgnore(DL_OnRewardFinished onRewardFinished, std::string key,
                                  std::string value) = 0;
    virtual void GameTopShow(DL_OnBeforeShowing onBeforeShowing, DL_OnDone onFinish) = 0;
    virtual void GameTopHide() = 0;
    virtual void GameTopSetGravity(SDK::Ads::EGravity gravity) = 0;
};

class IVuviZazGet {
public:
    virtual ~IVuviZazGet() = default;
    virtual bool isTesting() const = 0;
    virtual bool isCrossPromotion() const = 0;
    virtual bool isExchange() const = 0;
    virtual bool isMirtAdvertising() const = 0;
    virtual bool isAdmob() const = 0;
    virtual bool isFacebook() const = 0;
    virtual bool isUnityAds() const = 0;
    virtual bool isHuAds() const = 0;
    virtual bool isAppLovin() const = 0;
    virtual bool isIronSource() const = 0;
    virtual bool isGameOffers() const = 0;
    virtual bool bannerIsUse() const = 0;
    virtual Engine::Color backgroungColor() const = 0;
    virtual SDK::Ads::EGravity eBannerGravity() const = 0;
    virtual bool interstitialIsUse() const = 0;
    virtual int interstitialPeriodShow() const = 0;
    virtual bool rewardIsUse() const = 0;
    virtual bool gameTopIsUse() const = 0;
};

class VuviZaz : public Engine::Behaviour, public IVuviZaz, public IVuviZazGet {
    COMPONENT_TYPE(VuviZaz)
public:
    static inline IVuviZaz* mi_this = nullptr;
    static inline IVuviZazGet* mi_thisGet = nullptr;

    bool m_isTesting = false;
    std::string m_vuviZazAccountId;
    std::string m_vuviZazToken;
    bool m_isKidsMode = true;
    EContentRating me_contentRating = EContentRating::_CHILDREN;
    EStoreType me_storeType = EStoreType::_GOOGLE_PLAY;
    std::string m_GooglePlay_PackageName;
    std::string m_Huawei_AppID;
    std::string m_Apple_AppID;
    std::string m_Amazon_PackageName;
    bool m_isCrossPromotion = false;
    bool m_isMirtAdvertising = false;
    bool m_isExchange = false;
    bool m_isAdmob = false;
    bool m_isFacebook = false;
    bool m_isUnityAds = false;
    bool m_isHuAds = false;
    bool m_isAppLovin = false;
    bool m_isIronSource = false;
    bool m_isGameOffers = false;
    bool m_bannerIsUse = false;
    bool m_isBackground = false;  // kept with the settings; nothing reads it
    Engine::Color m_backgroungColor{1, 1, 1, 1};
    SDK::Ads::EGravity me_bannerGravity = SDK::Ads::EGravity::BOTTOM;
    bool m_interstitialIsUse = false;
    int m_interstitialPeriodShow = 0;
    bool m_rewardIsUse = false;
    bool m_gameTopIsUse = false;

    static IVuviZaz* This() { return mi_this; }
    static IVuviZazGet* thisGet() { return mi_thisGet; }

    void Bind(Engine::Fields& f) override;

    void Init();
    void SetContentRating(int contentRating);
    void SetKidsMode(bool isKidsMode);

    // IVuviZaz
    std::string vuviZazAccountId() const override { return m_vuviZazAccountId; }
    std::string vuviZazToken() const override { return m_vuviZazToken; }
    bool isKidsMode() const override { return m_isKidsMode; }
    EStoreType eStoreType() const override { return me_storeType; }
    EContentRating eContentRating() const override { return me_contentRating; }
    std::string GetPackageName() const override;
    void BannerFonColor(Engine::Color color) override;
    void BannerShow() override;
    void BannerHide() override;
    void BannerSetGravity(SDK::Ads::EGravity gravity) override;
    float BannerGetHeight() override;
    void InterstitialSetPeriodShow(int periodShow) override;
    SDK::Ads::EAdUnitStatus IsInterstitialReady() override;
    void InterstitialShow(DL_OnBeforeShowing onBeforeShowing,
                          DL_OnInterstitialClosed onInterstitialClosed) override;
    int RewardGetTimeToShowing() override;
    SDK::Ads::EAdUnitStatus RewardIsReady() override;
    void RewardShow(DL_OnRewardFinished onRewardFinished, std::string key, std::string value) override;
    void RewardShowIgnore(DL_OnRewardFinished onRewardFinished, std::string key, std::string value) override;
    void GameTopShow(DL_OnBeforeShowing onBeforeShowing, DL_OnDone onFinish) override;
    void GameTopHide() override;
    void GameTopSetGravity(SDK::Ads::EGravity gravity) override;

    // IVuviZazGet
    bool isTesting() const override { return m_isTesting; }
    bool isCrossPromotion() const override { return m_isCrossPromotion; }
    bool isExchange() const override { return m_isExchange; }
    bool isMirtAdvertising() const override { return m_isMirtAdvertising; }
    bool isAdmob() const override { return m_isAdmob; }
    bool isFacebook() const override { return m_isFacebook; }
    bool isUnityAds() const override { return m_isUnityAds; }
    bool isHuAds() const override { return m_isHuAds; }
    bool isAppLovin() const override { return m_isAppLovin; }
    bool isIronSource() const override { return m_isIronSource; }
    bool isGameOffers() const override { return m_isGameOffers; }
    bool bannerIsUse() const override { return m_bannerIsUse; }
    Engine::Color backgroungColor() const override { return m_backgroungColor; }
    SDK::Ads::EGravity eBannerGravity() const override { return me_bannerGravity; }
    bool interstitialIsUse() const override { return m_interstitialIsUse; }
    int interstitialPeriodShow() const override { return m_interstitialPeriodShow; }
    bool rewardIsUse() const override { return m_rewardIsUse; }
    bool gameTopIsUse() const override { return m_gameTopIsUse; }

    static constexpr bool IsContentRating(int value) { return value >= 0 && value <= 2; }
};

}  // namespace Mirt
