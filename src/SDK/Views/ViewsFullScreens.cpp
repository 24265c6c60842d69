#include "SDK/Views/ViewsFullScreens.h"

#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "SDK/Ads/Scenario/IScenarioKinds.h"
#include "SDK/Views/ViewResources.h"

namespace Mirt::SDK::UI {

void ViewsFullScreens::Bind(Engine::Fields& f) {
    f("mh_spRenBackground", mh_spRenBackground);
    f("mh_collider_2D", mh_collider_2D);
    f("mh_collider_3D", mh_collider_3D);
    f("mc_viewInterstitial", mc_viewInterstitial);
    f("mc_viewReward", mc_viewReward);
    f("mc_viewRateApp", mc_viewRateApp);
    f("mc_viewAppQuitTry", mc_viewAppQuitTry);
    f("mc_viewLanguages", mc_viewLanguages);
    f("mc_viewLegal", mc_viewLegal);
    f("mc_viewParentControl", mc_viewParentControl);
    f("mc_viewSettings", mc_viewSettings);
}

// Rebuilt from the fields on each call; callers skip the null entries.
std::array<IViewFullScreen*, 8> ViewsFullScreens::Views() const {
    return {mc_viewInterstitial, mc_viewReward, mc_viewRateApp,       mc_viewAppQuitTry,
            mc_viewLanguages,    mc_viewLegal,  mc_viewParentControl, mc_viewSettings};
}

void ViewsFullScreens::Init() {
    if (mi_this) return;
    // Set before the loop, so a view can already reach the host from its own Init.
    mi_this = this;
    for (IViewFullScreen* view : Views())
        if (view) view->Init();
    SetBackground(false);
}

void ViewsFullScreens::SetLanguage() {
    for (IViewFullScreen* view : Views())
        if (view) view->SetLanguage();
}

void ViewsFullScreens::SetPortrait() {
    // Runs first, so a view that reads the host's colliders finds them at the new size.
    Layout();
    for (IViewFullScreen* view : Views())
        if (view) view->SetPortrait();
}

void ViewsFullScreens::SetLandscape() {
    Layout();
    for (IViewFullScreen* view : Views())
        if (view) view->SetLandscape();
}

void ViewsFullScreens::Layout() {
    IMirtViews* root = MirtViews::This();
    Engine::Vector2 size = root ? root->screenFullSize() : Engine::Vector2{};
    if (mh_spRenBackground) {
        // Fetched on each layout because the store makes new sprites when the orientation changes;
        // it should be rebuilt before this runs.
        if (IViewResources* resources = ViewResources::This())
            mh_spRenBackground->sprite = resources->rect_180_angle_0_pivol_center();
        mh_spRenBackground->size = size;
    }
    if (mh_collider_2D) mh_collider_2D->size = size;
    if (mh_collider_3D) mh_collider_3D->size = {size.x, size.y, _COLLIDER_DEPTH};
}

void ViewsFullScreens::Activated(bool isBackgroungActive) {
    Activated(isBackgroungActive, 1);
}

void ViewsFullScreens::Activated(bool isBackgroungActive, float alpha) {
    if (Ads::IScenarioBanner* banner = Ads::IScenarioBanner::mi_this) banner->SetPause(true);
    if (mh_spRenBackground) mh_spRenBackground->color = {0, 0, 0, alpha};
    SetBackground(isBackgroungActive);
    SetColliders(true);
}

void ViewsFullScreens::Deactivated() {
    if (Ads::IScenarioBanner* banner = Ads::IScenarioBanner::mi_this) banner->SetPause(false);
    SetBackground(false);
    SetColliders(false);
}

void ViewsFullScreens::SetBackground(bool isShown) {
    if (mh_spRenBackground) mh_spRenBackground->gameObject()->SetActive(isShown);
}

void ViewsFullScreens::SetColliders(bool isOn) {
    if (mh_collider_2D) mh_collider_2D->SetEnabled(isOn);
    if (mh_collider_3D) mh_collider_3D->SetEnabled(isOn);
}

}  // namespace Mirt::SDK::UI
