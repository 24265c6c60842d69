#include "SDK/Ads/Scenario/ScenarioGameTop.h"

#include "Engine/Core/Random.h"
#include "SDK/Ads/Units/ExampleGameTop.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"

namespace Mirt::SDK::Ads {

ScenarioGameTop::ScenarioGameTop(ScenarioContext context)
    : Scenario(EAdUnitType::E::_GAME_TOP, std::move(context)) {
    m_isShowing = false;
}

void ScenarioGameTop::Create(ScenarioContext context) {
    if (mc_this) return;
    mc_this = new ScenarioGameTop(std::move(context));
    IScenarioGameTop::mi_this = mc_this;
}

std::unique_ptr<IExampleAdUnit> ScenarioGameTop::CreateTemplateAdUnit(EAdNetworkType::E network, AdUnitIds) {
    return std::make_unique<ExampleGameTop>(network, this, context().units);
}

void ScenarioGameTop::RunLoadNextAdUnit() {
    if (!ml_listRules) return;
    SetTypeAdUnit(EAdNetworkType::E::_GAME_OFFERS);
    if (ml_listRules->empty()) return;
    const int index = Engine::Random::Range(0, static_cast<int>(ml_listRules->size()));
    mc_adUnitLoader.RunLoader((*ml_listRules)[index]);
}

void ScenarioGameTop::Show(DL_OnBeforeShowing onBeforeShowing, DL_OnDone onFinish) {
    __onBeforeShowing = std::move(onBeforeShowing);
    __onFinish = std::move(onFinish);
    Show();
}

void ScenarioGameTop::Show() {
    m_isStartered = true;
    m_isShowing = mc_adUnitLoader.ShowAdUnitReady() == EAdUnitStatus::_READY;
}

void ScenarioGameTop::Hide() {
    mc_adUnitLoader.Hide();
    if (m_isShowing && __onBeforeShowing) __onBeforeShowing(false);
    m_isShowing = false;
    DL_OnDone onFinish = std::move(__onFinish);
    __onBeforeShowing = nullptr;
    __onFinish = nullptr;
    if (onFinish) onFinish();
}

void ScenarioGameTop::SetGravity(EGravity gravity) {
    if (UI::IViewGameTop* view = UI::IViewGameTop::mi_this) view->SetGravity(gravity);
}

void ScenarioGameTop::OnLoaded() {
    if (m_isStartered) Show();
}

}  // namespace Mirt::SDK::Ads
