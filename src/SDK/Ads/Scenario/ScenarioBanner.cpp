#include "SDK/Ads/Scenario/ScenarioBanner.h"

#include "SDK/Ads/Units/ExampleBanner.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"
#include "SDK/VuviZaz.h"

namespace Mirt::SDK::Ads {
namespace {
EGravity BannerGravity() {
    IVuviZazGet* settings = VuviZaz::thisGet();
    return settings ? settings->eBannerGravity() : EGravity::BOTTOM;
}
}  // namespace

ScenarioBanner::ScenarioBanner(ScenarioContext context)
    : Scenario(EAdUnitType::E::_BANNER, std::move(context)) {
    m_isShowing = false;
    m_isPause = false;
}

void ScenarioBanner::Create(ScenarioContext context) {
    if (mc_this) return;
    mc_this = new ScenarioBanner(std::move(context));
    IScenarioBanner::mi_this = mc_this;
}

std::unique_ptr<IExampleAdUnit> ScenarioBanner::CreateTemplateAdUnit(EAdNetworkType::E network,
                                                                     AdUnitIds adUnits) {
    return std::make_unique<ExampleBanner>(network, std::move(adUnits), this, context().units,
                                           BannerGravity());
}

void ScenarioBanner::SetPause(bool isPause) {
    if (isPause == m_isPause) return;
    m_isPause = isPause;
    if (isPause)
        mc_adUnitLoader.Hide();
    else
        m_isShowing = false;  // the banner stays off screen
}

void ScenarioBanner::Hide() {
    mc_adUnitLoader.Hide();
    m_isShowing = false;
}

void ScenarioBanner::SetGravity() {
    const EGravity gravity = BannerGravity();
    for (auto& [network, unit] : md_adUnitExample)
        unit->SetGravity(gravity);
    if (UI::IViewBanner* view = UI::IViewBanner::mi_this) view->SetGravity(gravity);
}

}  // namespace Mirt::SDK::Ads
