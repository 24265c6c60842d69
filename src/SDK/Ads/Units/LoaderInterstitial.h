#pragma once
// The own loader of an interstitial creative: icon, then screen (no icon path: error 100).
#include "SDK/Ads/Units/LoaderAdUnit.h"

namespace Mirt::SDK::Ads {

class LoaderInterstitial : public LoaderAdUnit {
public:
    using LoaderAdUnit::LoaderAdUnit;

    using LoaderAdUnit::Load;
    void Load(EAdNetworkType::E network, const RuleCrossData* ruleCrossData, int ruleId) override;
    void Show(int time) override;
    void Hide() override {}
    void Destroy() override;
};

}  // namespace Mirt::SDK::Ads
