// The waterfall of a scenario against hand-made rule lists, fake ad-unit clients and a controlled clock:
// counting showings, dropping rules, the wait for the stored default and the service, the retry reports,
// and the flat pass over rules that fail inside their load.
#include "SDK/Ads/Scenario/ScenarioBanner.h"
#include "SDK/Ads/Scenario/ScenarioInterstitial.h"
#include "Support/ScenarioFixture.h"

namespace {
using namespace AdTesting;
using N = EAdNetworkType::E;
using S = EAdUnitStatus;
using Strings = std::vector<std::string>;

class ScenarioTest : public ScenarioFixture {};

// A cross-promotion creative without a showing limit (a block's rule always has limit 1).
std::shared_ptr<ARule> UnlimitedCross(int id) {
    struct Unlimited : RuleCross {
        explicit Unlimited(int id) {
            Mirt::SDK::Net::TBlock b;
            b.Y = "u", b.I = "i.png", b.S = "s.png";
            Set(EAdNetworkType::E::_CROSS_PROMOTION, id, 5, b);
            m_countShowingLimit = -1;
        }
    };
    return std::make_shared<Unlimited>(id);
}

TEST_F(ScenarioTest, ShowingsCountAgainstTheHeadRuleUntilItsLimit) {
    struct Case {
        const char* what;
        RuleList rules;
        int showings;
        std::vector<int> heads;  // the head's rule id at the hand-over and after each showing
    } cases[] = {
        {"limit 3 count 1: shown twice, then removed",
         {Other(N::_ADMOB, 1, 3, 1), Other(N::_UNITY_ADS, 2, -1)},
         2,
         {1, 1, 2}},
        {"limit 3 count 3: removed unseen", {Other(N::_ADMOB, 1, 3, 3), Other(N::_UNITY_ADS, 2, -1)}, 0, {2}},
        {"unlimited cross-promotion: removed after one showing",
         {UnlimitedCross(1), Other(N::_UNITY_ADS, 2, -1)},
         1,
         {1, 2}},
        {"a block's cross-promotion rule is shown once", {Cross(1, "a"), Cross(1, "b")}, 2, {1, 1, -1}},
        {"unlimited outside rule stays",
         {Other(N::_ADMOB, 1, -1), Other(N::_UNITY_ADS, 2, -1)},
         3,
         {1, 1, 1, 1}},
    };
    for (Case& c : cases) {
        ScenarioInterstitial scenario(Context());
        HandOver(scenario, c.rules);
        std::vector<int> heads = {HeadId(scenario)};
        for (int i = 0; i < c.showings; ++i) {
            scenario.OnShowing(false);
            heads.push_back(HeadId(scenario));
        }
        EXPECT_EQ(heads, c.heads) << c.what;
    }
}

TEST_F(ScenarioTest, AFailedBannerLoadDropsTheRuleAndTheLockPassesOverTheSameLevel) {
    ScenarioBanner scenario(Context());
    HandOver(scenario,
             {Other(N::_ADMOB, 1, -1, 0, 2), Other(N::_ADMOB, 2, -1, 0, 2), Other(N::_UNITY_ADS, 3, 2)});
    auto loads = [&] {
        Strings only;
        for (const std::string& call : clients.log)
            if (call.rfind("load", 0) == 0) only.push_back(call);
        return only;
    };
    EXPECT_EQ(loads(), (Strings{"load  2"})) << "no ids configured: an empty id at the high level";
    clients.last[N::_ADMOB]->receiver->OnFailedToLoad(3, "no fill");
    // The second AdMob rule at the same level is refused by the lock, without reaching the network and
    // without an event, and the Unity Ads rule is loaded.
    EXPECT_EQ(loads(), (Strings{"load  2", "load  2"}));
    EXPECT_EQ(HeadId(scenario), 3);
    EXPECT_TRUE(events.sent.empty());
    EXPECT_EQ(scenario.adUnitLoader().eAdUnitStatus(), S::_LOADING);
    EXPECT_EQ(scenario.adUnitLoader().exampleAdUnit(), scenario.adUnits().at(N::_UNITY_ADS).get());
}

TEST_F(ScenarioTest, RunningOutWaitsForTheStoredDefaultThenForTheService) {
    ScenarioBanner scenario(Context());
    services.answer = [&](EAdUnitType::E, bool isService) {
        if (!isService) HandOver(scenario, {Other(N::_UNITY_ADS, 7, -1)});
    };
    At(10);
    HandOver(scenario, {Other(N::_ADMOB, 1, -1)});
    clients.last[N::_ADMOB]->receiver->OnFailedToLoad(3, "");
    EXPECT_TRUE(scenario.isWaitingGetNewScenario());
    for (int t = 11; t <= 34; ++t)
        At(t);
    EXPECT_TRUE(services.calls.empty()) << "the stored default waits 25 s";
    At(35);
    EXPECT_EQ(services.calls, (Strings{"stored Banner @35"}));
    EXPECT_EQ(HeadId(scenario), 7);
    At(40);
    clients.last[N::_UNITY_ADS]->receiver->OnFailedToLoad(3, "");
    for (int t = 41; t <= 55; ++t)
        At(t);
    EXPECT_EQ(services.calls.size(), 1u) << "the service waits until 56 s";
    At(56);
    EXPECT_EQ(services.calls, (Strings{"stored Banner @35", "service Banner @56"}));
}

TEST_F(ScenarioTest, NothingUsableArrivingKeepsTheScenarioRetryingOnItsCadence) {
    ScenarioInterstitial scenario(Context());
    HandOver(scenario, {});
    for (int t = 1; t <= 120; ++t)
        At(t);
    EXPECT_EQ(services.calls,
              (Strings{"stored Interstitial @35", "service Interstitial @56", "stored Interstitial @70",
                       "stored Interstitial @105", "service Interstitial @112"}));
}

TEST_F(ScenarioTest, AskingAgainWhileARetryIsPendingIsReportedOncePerRetry) {
    ScenarioBanner scenario(Context());
    HandOver(scenario, {});
    ASSERT_TRUE(scenario.isWaitingGetNewScenario());
    for (int i = 0; i < 3; ++i)
        scenario.RunLoadNextAdUnit();
    const std::string report = "421 GetNewScenario TWO : try two scenario me_adUnitType = _BANNER";
    EXPECT_EQ(services.calls, (Strings{report}));
    At(35);  // the retry uses the stored default, which hands nothing over; the next retry waits
    scenario.RunLoadNextAdUnit();
    scenario.RunLoadNextAdUnit();
    EXPECT_EQ(services.calls, (Strings{report, "stored Banner @35", report}));
}

TEST_F(ScenarioTest, RulesFailingInsideTheirLoadRunAsOneFlatPass) {
    struct Case {
        const char* what;
        std::function<RuleList()> rules;
    } cases[] = {
        {"exchange rules without a creative",
         [] {
             RuleList rules;
             for (int i = 0; i < 200; ++i)
                 rules.push_back(Other(N::_EXCHANGE, i, -1));
             return rules;
         }},
        {"cross-promotion creatives without icon or screen",
         [] {
             RuleList rules;
             for (int i = 0; i < 200; ++i)
                 rules.push_back(
                     Other(N::_ADMOB, i, -1, 0, i % 2 ? 5 : -1));  // price levels that do not exist
             return rules;
         }},
    };
    for (Case& c : cases) {
        services.calls.clear();
        clients.log.clear();
        ScenarioInterstitial scenario(Context());
        HandOver(scenario, c.rules());
        EXPECT_TRUE(scenario.rules()->empty()) << c.what;
        EXPECT_LE(scenario.maxRunDepth(), 2) << c.what;
        EXPECT_TRUE(scenario.isWaitingGetNewScenario()) << c.what << ": one pass ends in one wait";
        EXPECT_TRUE(services.calls.empty()) << c.what << ": no 421 from the pass";
        for (const std::string& call : clients.log)
            EXPECT_NE(call.rfind("load", 0), 0u) << c.what << ": " << call;
    }
}

TEST_F(ScenarioTest, ShowingWithoutACurrentRuleAnswersTheStatusAndShowsNothing) {
    ScenarioInterstitial scenario(Context());
    HandOver(scenario, {Other(N::_ADMOB, 1, -1, 0, 1, 30)});
    clients.last[N::_ADMOB]->receiver->OnLoaded();
    scenario.SetScenario({Other(N::_ADMOB, 2, -1, 0, 1, 40)});
    EXPECT_EQ(scenario.adUnitLoader().ShowAdUnitReady(), S::_READY);
    EXPECT_EQ(clients.log, (Strings{"load  1"})) << "nothing shown";
    scenario.RunLoadNextAdUnit();  // refused (the unit is loaded), so the list runs out
    HandOver(scenario, {Other(N::_ADMOB, 3, -1, 0, 1, 40)});
    EXPECT_EQ(scenario.adUnitLoader().ShowAdUnitReady(), S::_READY);
    EXPECT_EQ(clients.log.back(), "show 40");
}

}  // namespace
