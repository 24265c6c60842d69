#include "SDK/Ads/AdUnits/AdUnitsData.h"

namespace Mirt::SDK::Ads {

AdUnitIds AdUnitsDataShort::GetUnitType(EAdUnitType::E type) const {
    switch (type) {
        case EAdUnitType::E::_BANNER:
            return {m_bannerLow, m_bannerMedium, m_bannerHigh};
        case EAdUnitType::E::_INTERSTITIAL:
            return {m_interstitialLow, m_interstitialMedium, m_interstitialHigh};
        case EAdUnitType::E::_REWARD:
            return {m_rewardLow, m_rewardMedium, m_rewardHigh};
        default:
            return {};
    }
}

void AdUnitsDataShort::Bind(Engine::Fields& f) {
    f("m_bannerLow", m_bannerLow);
    f("m_bannerMedium", m_bannerMedium);
    f("m_bannerHigh", m_bannerHigh);
    f("m_interstitialLow", m_interstitialLow);
    f("m_interstitialMedium", m_interstitialMedium);
    f("m_interstitialHigh", m_interstitialHigh);
    f("m_rewardLow", m_rewardLow);
    f("m_rewardMedium", m_rewardMedium);
    f("m_rewardHigh", m_rewardHigh);
}

void AdUnitsDataFull::Bind(Engine::Fields& f) {
    f("m_AppId", m_AppId);
    AdUnitsDataShort::Bind(f);
}

void AdUnitsData::Bind(Engine::Fields& f) {
    f("m_admobAds", m_admobAds);
    f("m_facebookAds", m_facebookAds);
    f("m_unityAds", m_unityAds);
    f("m_appLovinAds", m_appLovinAds);
    f("m_ironSource", m_ironSource);
}

void AdUnitsData::SetDummyData(const AdUnitsDataFull& admob, const AdUnitsDataShort& facebook,
                               const AdUnitsDataFull& unityAds, const AdUnitsDataShort& appLovin,
                               const AdUnitsDataShort&, const AdUnitsDataFull& ironSource) {
    m_admobAds = admob;
    m_facebookAds = facebook;
    m_unityAds = unityAds;
    m_appLovinAds = appLovin;
    m_ironSource = ironSource;
}

const IAdUnitsData* AdUnitsData::GetNetwork(EAdNetworkType::E network) const {
    switch (network) {
        case EAdNetworkType::E::_ADMOB:
            return GetAdmob();
        case EAdNetworkType::E::_FACEBOOK:
            return GetFacebook();
        case EAdNetworkType::E::_UNITY_ADS:
            return GetUnityAds();
        case EAdNetworkType::E::_HUADS:
            return GetHuAds();
        case EAdNetworkType::E::_APPLOVIN:
            return GetAppLovin();
        case EAdNetworkType::E::_IRON_SOURCE:
            return GetIronSource();
        default:
            return nullptr;
    }
}

AdUnitIds AdUnitsData::GetIds(const AdUnitsData* data, EAdNetworkType::E network, EAdUnitType::E type) {
    const IAdUnitsData* set = data ? data->GetNetwork(network) : nullptr;
    return set ? set->GetUnitType(type) : AdUnitIds{};
}

std::string AdUnitsData::GetAppId(const AdUnitsData* data, EAdNetworkType::E network) {
    const IAdUnitsData* set = data ? data->GetNetwork(network) : nullptr;
    return set ? set->GetAppId() : std::string();
}

void AdUnitsAndroid::Bind(Engine::Fields& f) {
    AdUnitsData::Bind(f);
    f("m_huaweiAds", m_huaweiAds);
}

void AdUnitsAndroid::SetDummyData(const AdUnitsDataFull& admob, const AdUnitsDataShort& facebook,
                                  const AdUnitsDataFull& unityAds, const AdUnitsDataShort& appLovin,
                                  const AdUnitsDataShort& huAds, const AdUnitsDataFull& ironSource) {
    AdUnitsData::SetDummyData(admob, facebook, unityAds, appLovin, huAds, ironSource);
    m_huaweiAds = huAds;
}

}  // namespace Mirt::SDK::Ads
