#pragma once
// The ad units' events to the maker's event server, and the texture downloads of the own loaders: the
// request layer serves both (AdUnitServices::Net); tests record them instead.
#include <string>

#include "SDK/Ads/Enums/EAdNetworkType.h"
#include "SDK/Ads/Enums/EAdUnitType.h"
#include "SDK/Callbacks.h"

namespace Mirt::SDK::Ads {

class IAdUnitEvents {
public:
    virtual ~IAdUnitEvents() = default;
    virtual void SendEventLoaded(EAdNetworkType::E network, EAdUnitType::E type, int adUnitPrice,
                                 const std::string& mirtAdId) = 0;
    virtual void SendEventLoadFailed(EAdNetworkType::E network, EAdUnitType::E type, int adUnitPrice,
                                     const std::string& mirtAdId, int errorCode) = 0;
    virtual void SendEventShowing(EAdNetworkType::E network, EAdUnitType::E type, int adUnitPrice, int ruleId,
                                  const std::string& mirtAdId) = 0;
    virtual void SendEventClick(EAdNetworkType::E network, EAdUnitType::E type, int adUnitPrice, int ruleId,
                                const std::string& mirtAdId) = 0;
    // The reply carries the reward counters, which go to the scenario service client.
    virtual void SendEventRewarded(EAdNetworkType::E network, int adUnitPrice, int ruleId,
                                   const std::string& mirtAdId, bool isIgnore) = 0;
};

class ITextureSource {
public:
    virtual ~ITextureSource() = default;
    // Answers on the main thread with the texture, or null when the download failed.
    virtual void LoadTexture(const std::string& url, Dl_OnLoadTexture onLoadTexture) = 0;
};

}  // namespace Mirt::SDK::Ads
