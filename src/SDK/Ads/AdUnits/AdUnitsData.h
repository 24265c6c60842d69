#pragma once
// The ad-unit id sets of the outside networks, a component on the central object. The Android form adds
// Huawei Ads; the Dummy forms are the test sets, used when the ads facade is in test mode
// (Platform::GetAdUnitsData). A network without a set answers null here; its units then get empty ids.
#include "Engine/Scene/Component.h"
#include "SDK/Ads/AdUnits/AdUnitsDataSets.h"
#include "SDK/Ads/Enums/EAdNetworkType.h"

namespace Mirt::SDK::Ads {

class AdUnitsData : public Engine::Behaviour {
    COMPONENT_TYPE(AdUnitsData)
public:
    AdUnitsDataFull m_admobAds;
    AdUnitsDataShort m_facebookAds;
    AdUnitsDataFull m_unityAds;
    AdUnitsDataShort m_appLovinAds;
    AdUnitsDataFull m_ironSource;

    void Bind(Engine::Fields& f) override;

    const IAdUnitsData* GetAdmob() const { return &m_admobAds; }
    const IAdUnitsData* GetFacebook() const { return &m_facebookAds; }
    const IAdUnitsData* GetUnityAds() const { return &m_unityAds; }
    virtual const IAdUnitsData* GetHuAds() const { return nullptr; }
    const IAdUnitsData* GetAppLovin() const { return &m_appLovinAds; }
    const IAdUnitsData* GetIronSource() const { return &m_ironSource; }
    virtual void SetDummyData(const AdUnitsDataFull& admob, const AdUnitsDataShort& facebook,
                              const AdUnitsDataFull& unityAds, const AdUnitsDataShort& appLovin,
                              const AdUnitsDataShort& huAds, const AdUnitsDataFull& ironSource);

    // The set of an outside network; null for the own networks, unknown ones and a missing Huawei set.
    const IAdUnitsData* GetNetwork(EAdNetworkType::E network) const;
    // The three ids of `network` for `type`; empty texts when `data` or the network's set is missing.
    static AdUnitIds GetIds(const AdUnitsData* data, EAdNetworkType::E network, EAdUnitType::E type);
    // The network's app id; empty when `data` or the set is missing.
    static std::string GetAppId(const AdUnitsData* data, EAdNetworkType::E network);
};

class AdUnitsAndroid : public AdUnitsData {
    COMPONENT_TYPE(AdUnitsAndroid)
public:
    AdUnitsDataShort m_huaweiAds;

    void Bind(Engine::Fields& f) override;
    const IAdUnitsData* GetHuAds() const override { return &m_huaweiAds; }
    void SetDummyData(const AdUnitsDataFull& admob, const AdUnitsDataShort& facebook,
                      const AdUnitsDataFull& unityAds, const AdUnitsDataShort& appLovin,
                      const AdUnitsDataShort& huAds, const AdUnitsDataFull& ironSource) override;
};

class AdUnitsDummyAndroid : public AdUnitsAndroid {
    COMPONENT_TYPE(AdUnitsDummyAndroid)
};

class AdUnitsiOS : public AdUnitsData {
    COMPONENT_TYPE(AdUnitsiOS)
};

class AdUnitsDummyiOS : public AdUnitsiOS {
    COMPONENT_TYPE(AdUnitsDummyiOS)
};

}  // namespace Mirt::SDK::Ads
