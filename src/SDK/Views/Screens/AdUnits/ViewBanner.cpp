#include "SDK/Views/Screens/AdUnits/ViewBanner.h"

#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "SDK/UMTD.h"
#include "SDK/Views/Screens/AdUnits/ViewBannerFon.h"
#include "SDK/Views/ViewResources.h"
#include "SDK/VuviZaz.h"

namespace Mirt::SDK::UI {
using Ads::EGravity;

void ViewBanner::Bind(Engine::Fields& f) {
    AView::Bind(f);
    f("mh_trans", mh_trans);
    f("mh_spRenIcon", mh_spRenIcon);
    f("m_bannerHeight", m_bannerHeight);
}

void ViewBanner::Init() {
    if (!IViewBanner::mi_this) IViewBanner::mi_this = this;
    AView::Hide();
}

void ViewBanner::Show(Ads::IOnLoaderAdUnit* loader, Platforms::IOnClientAdUnit* unit, std::string urlClick) {
    ViewAdUnits::Show(loader, unit, std::move(urlClick));
    WarnOnce("show", "ViewBanner: banners are loaded but not displayed on this platform");
}

void ViewBanner::SetPortrait() {
    Layout();
}

void ViewBanner::SetLandscape() {
    Layout();
}

void ViewBanner::Layout() {
    IVuviZaz* ads = VuviZaz::This();
    m_bannerHeight = 2 * (ads ? ads->BannerGetHeight() : 0);
    UMTD* dispatcher = UMTD::Instance();  // logs when there is none
    if (!dispatcher) return;
    dispatcher->Enqueue([this] {
        SetSprites();
        if (ViewBannerFon* strip = ViewBannerFon::This()) strip->SetHeight();
        IVuviZazGet* settings = VuviZaz::thisGet();
        SetGravity(settings ? settings->eBannerGravity() : EGravity::BOTTOM);
    });
}

bool ViewBanner::SetSprites() {
    Engine::Texture2D* icon = mi_onLoaderAdUnit ? mi_onLoaderAdUnit->GetIcon() : nullptr;
    if (!icon) return false;
    const float ppu = PixelsPerUnit(bannerSize().iconHeight(), m_bannerHeight);
    if (mh_spRenIcon) mh_spRenIcon->sprite = ViewResources::CreateSprite(icon, {0.5f, 0.5f}, ppu);
    return true;
}

void ViewBanner::SetGravity(EGravity gravity) {
    Engine::Transform* t = mh_trans ? mh_trans : transform();
    const float z = t->localPosition().z;
    switch (gravity) {
        case EGravity::TOP:
        case EGravity::TOP_LEFT:
        case EGravity::TOP_RIGHT:
            t->SetLocalPosition({0, 1 - m_bannerHeight, z});
            break;
        case EGravity::BOTTOM:
        case EGravity::BOTTOM_LEFT:
        case EGravity::BOTTOM_RIGHT:
            t->SetLocalPosition({0, -1, z});
            break;
        default:
            return;
    }
    if (ViewBannerFon* strip = ViewBannerFon::This()) strip->SetGravity(gravity);
}

}  // namespace Mirt::SDK::UI
