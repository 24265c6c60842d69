#include "SDK/Ads/Scenario/ScenarioInterstitial.h"

#include "SDK/Ads/Units/ExampleInterstitial.h"

namespace Mirt::SDK::Ads {

ScenarioInterstitial::ScenarioInterstitial(ScenarioContext context)
    : Scenario(EAdUnitType::E::_INTERSTITIAL, std::move(context)) {}

void ScenarioInterstitial::Create(ScenarioContext context) {
    if (!mc_this) mc_this = new ScenarioInterstitial(std::move(context));
}

std::unique_ptr<IExampleAdUnit> ScenarioInterstitial::CreateTemplateAdUnit(EAdNetworkType::E network,
                                                                           AdUnitIds adUnits) {
    return std::make_unique<ExampleInterstitial>(network, std::move(adUnits), this, context().units);
}

}  // namespace Mirt::SDK::Ads
