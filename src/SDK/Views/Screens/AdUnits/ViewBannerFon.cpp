#include "SDK/Views/Screens/AdUnits/ViewBannerFon.h"

#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "SDK/UMTD.h"
#include "SDK/Views/ViewResources.h"
#include "SDK/VuviZaz.h"

namespace Mirt::SDK::UI {
using Ads::EGravity;

void ViewBannerFon::Bind(Engine::Fields& f) {
    f("mh_trans", mh_trans);
    f("mh_spRenFon", mh_spRenFon);
    f("mh_collider", mh_collider);
    f("mh_collider_2D", mh_collider_2D);
    f("mh_collider_3D", mh_collider_3D);
    f("m_bannerHeight", m_bannerHeight);
}

void ViewBannerFon::Init() {
    if (IViewBannerFon::mi_this) return;
    IViewBannerFon::mi_this = this;
    SetActive(true);
}

void ViewBannerFon::SetActive(bool isActive) {
    IVuviZaz* ads = VuviZaz::This();
    const bool kids = !ads || ads->isKidsMode();
    Engine::Transform* root = mh_trans ? mh_trans : transform();
    root->gameObject()->SetActive(isActive && !kids);
}

void ViewBannerFon::SetColor(Engine::Color color) {
    UMTD* dispatcher = UMTD::Instance();  // logs when there is none
    if (!dispatcher) return;
    dispatcher->Enqueue([this, color] {
        if (mh_spRenFon) mh_spRenFon->color = color;
    });
}

void ViewBannerFon::SetHeight() {
    IVuviZaz* ads = VuviZaz::This();
    const float h = ads ? ads->BannerGetHeight() : 0;
    IMirtViews* root = MirtViews::This();
    const float xLeft = root ? root->xLeft() : 0;
    const float width = root ? root->screenFullSize().x : -2 * xLeft;
    if (mh_spRenFon) {
        if (IViewResources* resources = ViewResources::This())
            mh_spRenFon->sprite = resources->rect_180_angle_0_pivol_bottonCenter();
        mh_spRenFon->size = {-2 * xLeft, 2 * h};
    }
    if (mh_collider) {
        mh_collider->size = {-2 * xLeft, 2 * h};
        mh_collider->offset = {0, h};
    }
    // The blockers stand over the strip, in the views' space where the view camera sees them first; placed
    // at that height in the game's world they would take a band across the middle of the game instead.
    for (Engine::Component* blocker :
         {static_cast<Engine::Component*>(mh_collider_2D), static_cast<Engine::Component*>(mh_collider_3D)}) {
        if (!blocker) continue;
        Engine::Transform* t = blocker->transform();
        if (t != transform()) t->SetLocalPosition({0, h, t->localPosition().z});
    }
    if (mh_collider_2D) mh_collider_2D->size = {width, 2 * h};
    if (mh_collider_3D) mh_collider_3D->size = {width, 2 * h, 0};
}

void ViewBannerFon::SetGravity(EGravity gravity) {
    Engine::Transform* t = mh_trans ? mh_trans : transform();
    const float z = t->localPosition().z;
    switch (gravity) {
        case EGravity::TOP:
        case EGravity::TOP_LEFT:
        case EGravity::TOP_RIGHT: {
            const float height = mh_spRenFon ? mh_spRenFon->size.y : 0;
            t->SetLocalPosition({0, 1 - height, z});
            return;
        }
        case EGravity::BOTTOM:
        case EGravity::BOTTOM_LEFT:
        case EGravity::BOTTOM_RIGHT:
            t->SetLocalPosition({0, -1, z});
            return;
    }
}

}  // namespace Mirt::SDK::UI
