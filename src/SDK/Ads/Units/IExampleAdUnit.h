#pragma once
// An ad unit as its scenario's loader drives it: one network's means of loading and showing one ad-unit
// type, reused for every rule of that network.
#include "SDK/Ads/Enums/AdEnums.h"

namespace Mirt::SDK::Ads {

class RuleCrossData;

class IExampleAdUnit {
public:
    virtual ~IExampleAdUnit() = default;
    virtual EAdUnitStatus eAdUnitStatus() const = 0;
    virtual void SetGravity(EGravity gravity) = 0;
    // ruleCrossData is the rule's creative (own networks and the game top), null for the outside networks.
    virtual void Load(int adUnitPrice, int ruleId, const RuleCrossData* ruleCrossData) = 0;
    // Shows a ready ad for `time` seconds; answers the status (unchanged when not ready).
    virtual EAdUnitStatus Show(int time) = 0;
    virtual void Hide() = 0;
};

}  // namespace Mirt::SDK::Ads
