#include "SDK/Views/Screens/AdUnits/ViewReward.h"

namespace Mirt::SDK::UI {

void ViewReward::Init() {
    if (!IViewReward::mi_this) IViewReward::mi_this = this;
    AView::Hide();
}

void ViewReward::Show(Ads::IOnLoaderAdUnit* loader, Platforms::IOnClientAdUnit* unit, std::string urlClick,
                      int) {
    ViewAdUnits::Show(loader, unit, std::move(urlClick));
    if (mi_onClientAdUnit) mi_onClientAdUnit->OnShowing();
    if (IViewsFullScreens* host = ViewsFullScreens::This()) host->Activated(false);
}

}  // namespace Mirt::SDK::UI
