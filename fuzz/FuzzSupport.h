#pragma once
// Shared set-up of the reply-reader fuzz targets: quiet logs and an ads facade with every switch on, so
// the readers walk all of their branches.
#include <string>

#include "Engine/Core/Log.h"
#include "SDK/VuviZaz.h"

namespace Fuzz {

inline void SetUpOnce() {
    static bool done = [] {
        Engine::Debug::SetLevel(Engine::LogLevel::Off);
        static Mirt::VuviZaz ads;
        ads.m_bannerIsUse = ads.m_interstitialIsUse = ads.m_rewardIsUse = ads.m_gameTopIsUse = true;
        ads.m_isCrossPromotion = ads.m_isExchange = ads.m_isMirtAdvertising = ads.m_isAdmob = true;
        ads.m_isFacebook = ads.m_isUnityAds = ads.m_isHuAds = ads.m_isAppLovin = ads.m_isIronSource = true;
        ads.m_isGameOffers = true;
        ads.Init();
        return true;
    }();
    (void)done;
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace Fuzz
