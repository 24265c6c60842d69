#include "SDK/Ads/Units/LoaderReward.h"

#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"

namespace Mirt::SDK::Ads {

void LoaderReward::Load(EAdNetworkType::E, const RuleCrossData* ruleCrossData, int) {
    LoadIconThenScreen(ruleCrossData);
}

void LoaderReward::OnLoadVideoClip(const std::vector<uint8_t>* clip) {
    if (!clip) {
        Fail(103, "yyyy");
        return;
    }
    m_videoClip = *clip;
    OnLoadedDone();
}

void LoaderReward::Show(int time) {
    UI::IViewReward* view = UI::IViewReward::mi_this;
    if (!view) {
        NoView("reward");
        return;
    }
    view->Show(mi_onLoaderAdUnit, mi_onClientAdUnit, m_ruleCrossData.urlClick(), time);
}

void LoaderReward::Destroy() {
    LoaderAdUnit::Destroy();
    m_videoClip.reset();
    if (UI::IViewReward* view = UI::IViewReward::mi_this) view->Destroy();
}

}  // namespace Mirt::SDK::Ads
