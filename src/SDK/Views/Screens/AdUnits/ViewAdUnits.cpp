#include "SDK/Views/Screens/AdUnits/ViewAdUnits.h"

#include "Engine/Platform/Application.h"
#include "SDK/Views/Base/AButton.h"
#include "SDK/Views/ViewsFullScreens.h"

namespace Mirt::SDK::UI {

float ViewAdUnits::PixelsPerUnit(float pixels, float height) {
    if (!(pixels > 0)) pixels = 1;
    if (!(height > 0)) height = 1;
    return pixels / height;
}

void ViewAdUnits::Show(Ads::IOnLoaderAdUnit* loader, Platforms::IOnClientAdUnit* unit, std::string urlClick) {
    mi_onLoaderAdUnit = loader;
    mi_onClientAdUnit = unit;
    m_urlClick = std::move(urlClick);
}

void ViewAdUnits::Destroy() {
    mi_onLoaderAdUnit = nullptr;
}

void ViewAdUnits::OnClosing() {
    if (Platforms::IOnClientAdUnit* unit = mi_onClientAdUnit) {
        unit->OnClosed();
        unit->OnDestroy();
    }
    mi_onClientAdUnit = nullptr;
    Hide();
    if (IViewsFullScreens* host = ViewsFullScreens::This()) host->Deactivated();
}

void ViewAdUnits::OnClick(AButton* aButton) {
    if (!aButton) return;
    switch (aButton->eButton()) {
        case EButton::_REDIRECT:
            if (m_urlClick.empty()) return;
            if (mi_onClientAdUnit) mi_onClientAdUnit->OnClicked();
            Engine::Application::OpenURL(domenUrlClick() + m_urlClick);
            return;
        case EButton::_CLOSED:
            OnClosing();
            return;
        default:
            return;
    }
}

}  // namespace Mirt::SDK::UI
