#include "SDK/Ads/Units/LoaderBanner.h"

#include "SDK/Ads/Enums/AdEnums.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"

namespace Mirt::SDK::Ads {

void LoaderBanner::Load(EAdNetworkType::E, const RuleCrossData* ruleCrossData, int) {
    if (!ruleCrossData) {
        Fail(EAdUnitLoadFailed::_ERROR_NO_CREATIVE_LOCAL, "no creative");
        return;
    }
    Begin(*ruleCrossData);
    if (!m_ruleCrossData.urlIcon().empty()) {
        Download(m_ruleCrossData.urlIcon(), &LoaderAdUnit::OnLoadIcon);
    } else if (m_ruleCrossData.urlScreen().empty()) {
        Fail(100, "eeeeee");
    } else {
        Download(m_ruleCrossData.urlScreen(),
                 static_cast<void (LoaderAdUnit::*)(Engine::Texture2D*)>(&LoaderBanner::OnLoadScreenOnly));
    }
}

void LoaderBanner::OnLoadScreenOnly(Engine::Texture2D* texture) {
    if (!texture) {
        Fail(103, "yyyy");
        return;
    }
    m_screenOnly = texture;
    OnLoadedDone();
}

void LoaderBanner::OnLoadedDone() {
    m_isFirstShowAfterLoading = true;
    LoaderAdUnit::OnLoadedDone();
}

void LoaderBanner::Show(int) {
    UI::IViewBanner* view = UI::IViewBanner::mi_this;
    if (!view) {
        NoView("banner");
        return;
    }
    view->Show(mi_onLoaderAdUnit, mi_onClientAdUnit, m_ruleCrossData.urlClick());
    if (m_isFirstShowAfterLoading) {
        m_isFirstShowAfterLoading = false;
        if (mi_onClientAdUnit) mi_onClientAdUnit->OnShowing();
    }
}

void LoaderBanner::Hide() {
    if (UI::IViewBanner* view = UI::IViewBanner::mi_this) view->Hide();
}

void LoaderBanner::Destroy() {
    LoaderAdUnit::Destroy();
    m_screenOnly = nullptr;
    if (UI::IViewBanner* view = UI::IViewBanner::mi_this) view->Destroy();
}

}  // namespace Mirt::SDK::Ads
