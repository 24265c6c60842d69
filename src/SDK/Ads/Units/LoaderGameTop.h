#pragma once
// The own loader of a game-top creative: the promoted game's icon only (no icon path: error 1001; a failed
// download: 1010).
#include "SDK/Ads/Units/LoaderAdUnit.h"

namespace Mirt::SDK::Ads {

class LoaderGameTop : public LoaderAdUnit {
public:
    using LoaderAdUnit::LoaderAdUnit;

    using LoaderAdUnit::Load;
    void Load(EAdNetworkType::E network, const RuleCrossData* ruleCrossData, int ruleId) override;
    void OnLoadIcon(Engine::Texture2D* texture) override;
    void OnLoadedDone() override;
    void Show(int time) override;
    void Hide() override;

private:
    bool m_isFirstShowAfterLoading = false;
};

}  // namespace Mirt::SDK::Ads
