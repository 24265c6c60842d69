#pragma once
// The own loader of a banner creative: icon then screen for a standard banner, the screen alone for an
// image-only banner (no icon path); neither path: error 100.
#include "SDK/Ads/Units/LoaderAdUnit.h"

namespace Mirt::SDK::Ads {

class LoaderBanner : public LoaderAdUnit {
public:
    using LoaderAdUnit::LoaderAdUnit;

    using LoaderAdUnit::Load;
    void Load(EAdNetworkType::E network, const RuleCrossData* ruleCrossData, int ruleId) override;
    void OnLoadScreenOnly(Engine::Texture2D* texture);
    void OnLoadedDone() override;
    void Show(int time) override;
    void Hide() override;
    void Destroy() override;
    Engine::Texture2D* GetScreenOnly() const override { return m_screenOnly; }

private:
    bool m_isFirstShowAfterLoading = false;
    Engine::Texture2D* m_screenOnly = nullptr;
};

}  // namespace Mirt::SDK::Ads
