// The ad mediation of a whole run against the reference service: the scenarios made at start-up, the game
// top loading one of the maker's games, and the banner and interstitial waterfalls passing the outside
// networks' rules of the service's lists (the desktop plugin has none of those networks unless
// MIRT_PLUGIN_ADS asks it to fill).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "Engine/Assets/Resources.h"
#include "SDK/Ads/Scenario/ScenarioBanner.h"
#include "SDK/Ads/Scenario/ScenarioGameTop.h"
#include "SDK/Ads/Scenario/ScenarioInterstitial.h"
#include "SDK/Ads/Scenario/ScenarioReward.h"
#include "SDK/Ads/Units/ExampleAdUnit.h"
#include "SDK/Ads/Units/LoaderAdUnit.h"
#include "SDK/Platforms/ClientAdUnitType.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"
#include "SDK/VuviZaz.h"
#include "Support/SdkFixture.h"

namespace {
using namespace SdkTesting;
using namespace Mirt::SDK::Ads;

// Stands in for the game-top bar, which only has to be there for the unit to report its showing.
class RecordingGameTopView : public Mirt::SDK::UI::IViewGameTop {
public:
    bool isShowing() const override { return shows > 0; }
    void SetGravity(EGravity) override {}
    void Show(IOnLoaderAdUnit* loader, Mirt::SDK::Platforms::IOnClientAdUnit*, std::string) override {
        ++shows;
        shownTitle = loader ? loader->GetTitle() : "<none>";
    }
    void Hide() override {}
    void SetPause(bool) override {}
    int shows = 0;
    std::string shownTitle;
};

class AdMediationEndToEndTest : public SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        Mirt::SDK::UI::IViewGameTop::mi_this = &view;
    }
    void TearDown() override {
        Mirt::SDK::UI::IViewGameTop::mi_this = nullptr;
        unsetenv(Mirt::SDK::Platforms::ClientAdUnitType::kModeVariable);
        SdkFixture::TearDown();
    }
    // A copy of the shipped settings with the outside networks of the service's lists switched on.
    static void UseOutsideNetworks(bool interstitial) {
        Engine::GameObject* prefab = Engine::Resources::LoadTemplate("Mirt/mirtCenter");
        ASSERT_NE(prefab, nullptr);
        auto* ads = prefab->GetComponent<Mirt::VuviZaz>();
        ads->m_isAdmob = ads->m_isFacebook = ads->m_isUnityAds = ads->m_isHuAds = ads->m_isAppLovin =
            ads->m_isIronSource = true;
        ads->m_interstitialIsUse = interstitial;
    }
    bool ReachGameScene() {
        return StepUntil([] { return ActiveBuildIndex() == 1; });
    }
    static const ExampleAdUnit* UnitOf(const Scenario* scenario, EAdNetworkType::E network) {
        auto found = scenario->adUnits().find(network);
        if (found == scenario->adUnits().end()) return nullptr;
        return dynamic_cast<const ExampleAdUnit*>(found->second.get());
    }
    static EAdUnitStatus StatusOf(const Scenario* scenario, EAdNetworkType::E network) {
        const ExampleAdUnit* unit = UnitOf(scenario, network);
        return unit ? unit->eAdUnitStatus() : EAdUnitStatus::_NULL;
    }
    // The event requests the units sent, in the order they arrived.
    std::vector<RefService::LoggedRequest> Events() const {
        std::vector<RefService::LoggedRequest> events;
        for (auto& r : service.Requests())
            if (r.path.rfind("/api/ET", 0) == 0) events.push_back(r);
        return events;
    }

    RecordingGameTopView view;
};

TEST_F(AdMediationEndToEndTest, GameTopAndBannerWaterfallRunTheServiceListsAndReportTheirEvents) {
    UseOutsideNetworks(false);
    // The first two own screen downloads fail, so the first two own banner creatives report their failure.
    service.SetFailure("/img/promo_screen.png", RefService::Failure{.status = 404, .times = 2});
    LoadStartScene();
    ASSERT_TRUE(ReachGameScene());
    ScenarioGameTop* gameTop = ScenarioGameTop::This();
    ScenarioBanner* banner = ScenarioBanner::This();
    ASSERT_NE(gameTop, nullptr);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(ScenarioInterstitial::This(), nullptr);
    EXPECT_EQ(ScenarioReward::This(), nullptr);

    // The game top: one of the five games, its icon downloaded from the image base.
    ASSERT_TRUE(StepUntil(
        [&] { return StatusOf(gameTop, EAdNetworkType::E::_GAME_OFFERS) == EAdUnitStatus::_READY; }));
    const ExampleAdUnit* top = UnitOf(gameTop, EAdNetworkType::E::_GAME_OFFERS);
    const auto* loader = dynamic_cast<const LoaderAdUnit*>(top->clientAdUnit());
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->GetIcon(), nullptr);
    const std::set<std::string> games = {"Puddle Jumpers", "Bee Bakery", "Snail Mail", "Starhop Rocket",
                                         "Hoot Library"};
    EXPECT_TRUE(games.count(loader->GetTitle())) << loader->GetTitle();
    const std::string icon = loader->ruleCrossData().urlIcon();
    ASSERT_EQ(icon.rfind("game_", 0), 0u) << icon;
    EXPECT_EQ(service.RequestCount("/img/" + icon), 1u) << "downloaded from the image base";

    // The banner: AdMob (high) fails with 6 and locks its level, so the second AdMob rule at that level is
    // refused; Facebook (medium) fails too; two own creatives fail on their screen, the third loads.
    ASSERT_TRUE(StepUntil(
        [&] { return StatusOf(banner, EAdNetworkType::E::_CROSS_PROMOTION) == EAdUnitStatus::_READY; }));
    const ExampleAdUnit* admob = UnitOf(banner, EAdNetworkType::E::_ADMOB);
    ASSERT_NE(admob, nullptr);
    EXPECT_EQ(admob->eAdUnitStatus(), EAdUnitStatus::_NULL) << "failed and taken down";
    EXPECT_EQ(admob->adUnitPrice(), 2);
    EXPECT_TRUE(admob->IsLock());
    const ExampleAdUnit* facebook = UnitOf(banner, EAdNetworkType::E::_FACEBOOK);
    ASSERT_NE(facebook, nullptr);
    EXPECT_EQ(facebook->adUnitPrice(), 1);
    EXPECT_TRUE(facebook->IsLock());
    const ExampleAdUnit* own = UnitOf(banner, EAdNetworkType::E::_CROSS_PROMOTION);
    EXPECT_EQ(own->mirtAdId(), "CP-1043");
    EXPECT_EQ(own->ruleId(), 104);
    ASSERT_NE(banner->rules(), nullptr);
    ASSERT_FALSE(banner->rules()->empty());
    EXPECT_EQ(banner->rules()->front()->GetAdNetworkType(), EAdNetworkType::E::_CROSS_PROMOTION)
        << "the outside rules before it are used up";

    // The game asks for the bar in its scene; once its icon is there the bar shows it and reports the
    // showing, once per load.
    ASSERT_TRUE(StepUntil([&] { return view.shows > 0; }));
    EXPECT_TRUE(gameTop->isStartered());
    EXPECT_TRUE(ScenarioGameTop::isShowing());
    EXPECT_EQ(view.shownTitle, loader->GetTitle());
    ASSERT_TRUE(StepUntil([&] { return Events().size() >= 3; }));
    Steps(20);

    // Each unit's events in order: the two own banner creatives that failed on their screen after the icon
    // (112), and the game top's showing, which keeps price 0, rule id 0 and an empty ad id (left out).
    // Nothing for the outside networks: their failures only lock, and the refusal is local.
    std::vector<std::string> bannerEvents, gameTopEvents;
    for (const auto& e : Events()) {
        const std::string text = e.path + " network " + Field(e, "AdNetworkId") + " price " +
                                 Field(e, "AdPriceLevel") + " rule " + Field(e, "RuleId") + " ad " +
                                 Field(e, "MirtAdId") + " error " + Field(e, "ErrorType");
        const std::string type = Field(e, "AdTypeId");
        if (type == "0")
            bannerEvents.push_back(text);
        else if (type == "3")
            gameTopEvents.push_back(text);
        else
            ADD_FAILURE() << "type " << type << ": " << text;
    }
    EXPECT_EQ(bannerEvents, (std::vector<std::string>{
                                "/api/ETLoadFailed network 0 price 2 rule <absent> ad CP-1041 error 112",
                                "/api/ETLoadFailed network 0 price 2 rule <absent> ad CP-1042 error 112"}));
    EXPECT_EQ(gameTopEvents,
              (std::vector<std::string>{"/api/ETShow network 9 price 0 rule 0 ad <absent> error <absent>"}));
}

TEST_F(AdMediationEndToEndTest, FilledOutsideInterstitialBecomesReadyOnTheMainThread) {
    UseOutsideNetworks(true);
    ASSERT_EQ(setenv(Mirt::SDK::Platforms::ClientAdUnitType::kModeVariable, "fill", 1), 0);
    LoadStartScene();
    // The start-up hands the service's lists over and the first interstitial rule, ironSource at the high
    // level, starts loading.
    auto ironSource = [] {
        ScenarioInterstitial* s = ScenarioInterstitial::This();
        return s ? StatusOf(s, EAdNetworkType::E::_IRON_SOURCE) : EAdUnitStatus::_NULL;
    };
    ASSERT_TRUE(StepUntil([&] { return ironSource() == EAdUnitStatus::_LOADING; }));
    // The plugin answers on its own thread; without a frame nothing reaches the unit.
    std::this_thread::sleep_for(Mirt::SDK::Platforms::ClientAdUnitType::kAnswerDelay * 5);
    EXPECT_EQ(ironSource(), EAdUnitStatus::_LOADING);
    ASSERT_TRUE(StepUntil([&] { return ironSource() == EAdUnitStatus::_READY; }));
    ASSERT_TRUE(ReachGameScene());
    ScenarioInterstitial* interstitial = ScenarioInterstitial::This();
    ASSERT_NE(interstitial, nullptr);
    const ExampleAdUnit* unit = UnitOf(interstitial, EAdNetworkType::E::_IRON_SOURCE);
    EXPECT_EQ(unit->adUnitPrice(), 2);
    EXPECT_EQ(unit->ruleId(), 0) << "outside networks report no rule id";
    ASSERT_NE(interstitial->rules(), nullptr);
    ASSERT_FALSE(interstitial->rules()->empty());
    EXPECT_EQ(interstitial->rules()->front()->GetAdNetworkType(), EAdNetworkType::E::_IRON_SOURCE)
        << "a loaded ad keeps its rule at the head";
    // The filled banner loads its first rule too (AdMob, high), and nothing reports a failure.
    ASSERT_TRUE(StepUntil([&] {
        return StatusOf(ScenarioBanner::This(), EAdNetworkType::E::_ADMOB) == EAdUnitStatus::_READY;
    }));
    Steps(10);
    for (const auto& r : service.Requests())
        EXPECT_NE(r.path, "/api/ETLoadFailed") << Field(r, "AdNetworkId");
}

}  // namespace
