#include "SDK/Ads/Units/LoaderGameTop.h"

#include "SDK/Ads/Enums/AdEnums.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"

namespace Mirt::SDK::Ads {

void LoaderGameTop::Load(EAdNetworkType::E, const RuleCrossData* ruleCrossData, int) {
    if (!ruleCrossData) {
        Fail(EAdUnitLoadFailed::_ERROR_NO_CREATIVE_LOCAL, "no creative");
        return;
    }
    Begin(*ruleCrossData);
    if (m_ruleCrossData.urlIcon().empty()) {
        Fail(1001, "eeeeee");
        return;
    }
    Download(m_ruleCrossData.urlIcon(), &LoaderAdUnit::OnLoadIcon);
}

void LoaderGameTop::OnLoadIcon(Engine::Texture2D* texture) {
    if (!texture) {
        Fail(1010, "rrrrrr");
        return;
    }
    m_icon = texture;
    OnLoadedDone();
}

void LoaderGameTop::OnLoadedDone() {
    m_isFirstShowAfterLoading = true;
    LoaderAdUnit::OnLoadedDone();
}

void LoaderGameTop::Show(int) {
    UI::IViewGameTop* view = UI::IViewGameTop::mi_this;
    if (!view) {
        NoView("game-top");
        return;
    }
    view->Show(mi_onLoaderAdUnit, mi_onClientAdUnit, m_ruleCrossData.urlClick());
    if (m_isFirstShowAfterLoading) {
        m_isFirstShowAfterLoading = false;
        if (mi_onClientAdUnit) mi_onClientAdUnit->OnShowing();
    }
}

void LoaderGameTop::Hide() {
    if (UI::IViewGameTop* view = UI::IViewGameTop::mi_this) view->Hide();
}

}  // namespace Mirt::SDK::Ads
