#pragma once
// One network's ad unit as the SDK's ad units drive it (the client), and the callbacks the client answers
// with. The platform plugin serves the outside networks (3 to 8); the SDK's own loaders serve its own
// networks and the game top. The plugin's callbacks may arrive on its own thread.
#include <memory>
#include <string>

#include "SDK/Ads/Enums/AdEnums.h"
#include "SDK/Ads/Enums/EAdNetworkType.h"
#include "SDK/Ads/Enums/EAdUnitType.h"

namespace Mirt::SDK::Ads {
class RuleCrossData;
}

namespace Mirt::SDK::Platforms {

class IOnClientAdUnit {
public:
    virtual ~IOnClientAdUnit() = default;
    virtual void OnLoaded() = 0;
    virtual void OnFailedToLoad(int errorCode, std::string errorMessage) = 0;
    virtual void OnShowing() = 0;
    virtual void OnClicked() = 0;
    virtual void OnClosed() = 0;
    virtual void OnDestroy() = 0;
    virtual void OnRewarded() = 0;
};

class IClientAdUnit {
public:
    virtual ~IClientAdUnit() = default;
    virtual void SetGravity(Ads::EGravity gravity) = 0;
    // The plugin's load, by the network's ad-unit id; the own loaders ignore it.
    virtual void Load(std::string adUnitId, int adUnitPrice) = 0;
    // The own loaders' load, from the rule's creative; the plugin ignores it.
    virtual void Load(Ads::EAdNetworkType::E network, const Ads::RuleCrossData* ruleCrossData,
                      int ruleId) = 0;
    virtual void Show(int time) = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

// The plugin's ad unit of `type` (banner, interstitial or reward) for an outside network (3 to 8), whose
// callbacks go to `receiver` (which must outlive it); null for any other type or network, with a log line.
// A banner starts at `gravity`.
std::unique_ptr<IClientAdUnit> CreatePluginAdUnit(Ads::EAdUnitType::E type, Ads::EAdNetworkType::E network,
                                                  IOnClientAdUnit* receiver,
                                                  Ads::EGravity gravity = Ads::EGravity::BOTTOM);

}  // namespace Mirt::SDK::Platforms
