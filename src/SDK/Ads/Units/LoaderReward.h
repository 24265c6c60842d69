#pragma once
// The own loader of a rewarded creative: icon, then screen (no icon path: error 100), reported loaded after
// its images like the interstitial loader, so its unit does not stay loading. No video is downloaded;
// OnLoadVideoClip is where such a download would end.
#include <optional>

#include "SDK/Ads/Units/LoaderAdUnit.h"

namespace Mirt::SDK::Ads {

class LoaderReward : public LoaderAdUnit {
public:
    using LoaderAdUnit::LoaderAdUnit;

    using LoaderAdUnit::Load;
    void Load(EAdNetworkType::E network, const RuleCrossData* ruleCrossData, int ruleId) override;
    void OnLoadVideoClip(const std::vector<uint8_t>* clip);
    void Show(int time) override;
    void Hide() override {}
    void Destroy() override;
    const std::vector<uint8_t>* GetVideoClip() const override {
        return m_videoClip ? &*m_videoClip : nullptr;
    }

private:
    std::optional<std::vector<uint8_t>> m_videoClip;
};

}  // namespace Mirt::SDK::Ads
