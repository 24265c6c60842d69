// The ad units: the per-price lock, the statuses, the events of loads, showings and rewards, the refusals
// and immediate failures, and the plugin's callbacks reaching a unit on the main thread.
#include <gtest/gtest.h>

#include <thread>

#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "SDK/Ads/Units/ExampleBanner.h"
#include "SDK/Ads/Units/ExampleGameTop.h"
#include "SDK/Ads/Units/ExampleInterstitial.h"
#include "SDK/Ads/Units/ExampleReward.h"
#include "SDK/Ads/Units/MainThreadClientAdUnit.h"
#include "SDK/UMTD.h"
#include "Support/AdFakes.h"

namespace {
using namespace AdTesting;
using N = EAdNetworkType::E;
using S = EAdUnitStatus;
using Strings = std::vector<std::string>;

class AdUnitsTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::Install(); }
    void TearDown() override { Clock::Uninstall(); }
    AdUnitServices Services() { return {clients.Maker(), &events}; }
    IAdUnitScenario* Plain() { return static_cast<IRewardUnitScenario*>(&scenario); }

    FakeClients clients;
    FakeEvents events;
    FakeScenario scenario;
    const AdUnitIds ids{"low", "mid", "high"};
};

TEST_F(AdUnitsTest, AnOutsideFailureLocksItsPriceLevelFor37SecondsWithoutAnEvent) {
    ExampleBanner banner(N::_ADMOB, ids, Plain(), Services(), EGravity::BOTTOM);
    banner.Load(2, 5, nullptr);
    EXPECT_EQ(banner.eAdUnitStatus(), S::_LOADING);
    clients.last[N::_ADMOB]->receiver->OnFailedToLoad(3, "no fill");
    EXPECT_EQ(banner.eAdUnitStatus(), S::_NULL) << "a failed banner is destroyed";
    EXPECT_EQ(scenario.calls, (Strings{"failed", "next"}));
    scenario.calls.clear();
    clients.log.clear();

    // A second high-level rule of the same network: refused while locked, nothing sent, next rule tried.
    struct Case {
        int later;
        int price;
        bool refused;
    } cases[] = {{10, 2, true}, {37, 2, true}, {10, 1, false}, {38, 2, false}};
    for (const Case& c : cases) {
        ExampleBanner fresh(N::_ADMOB, ids, Plain(), Services(), EGravity::BOTTOM);
        fresh.Load(2, 5, nullptr);
        clients.last[N::_ADMOB]->receiver->OnFailedToLoad(3, "no fill");
        const int lockedAt = Clock::now;
        scenario.calls.clear();
        clients.log.clear();
        Clock::now = lockedAt + c.later;
        fresh.Load(c.price, 6, nullptr);
        if (c.refused) {
            EXPECT_EQ(clients.log, (Strings{"hide", "destroy"})) << c.later << " s";
            EXPECT_EQ(scenario.calls, (Strings{"failed", "next"})) << c.later << " s";
        } else {
            EXPECT_EQ(clients.log, (Strings{"load " + ids[c.price] + " " + std::to_string(c.price)}))
                << c.later << " s, price " << c.price;
            EXPECT_EQ(fresh.eAdUnitStatus(), S::_LOADING);
        }
        Clock::now = lockedAt;
    }
    EXPECT_TRUE(events.sent.empty()) << "outside networks' failures are not reported";
}

TEST_F(AdUnitsTest, FailureEventsByNetworkAndCode) {
    RuleCrossData creative = Creative("ad7", "i.png", "s.png");
    struct Case {
        N network;
        int code;
        Strings sent;
        bool locked;
    } cases[] = {
        {N::_CROSS_PROMOTION, 3, {"failed 0 Interstitial 2 ad7 3"}, false},
        {N::_CROSS_PROMOTION, 112, {"failed 0 Interstitial 2 ad7 112"}, false},
        {N::_CROSS_PROMOTION, 2, {}, false},
        {N::_CROSS_PROMOTION, EAdUnitLoadFailed::_ERROR_NO_CREATIVE_LOCAL, {}, false},
        {N::_UNITY_ADS, 3, {}, true},
        {N::_UNITY_ADS, 2, {}, true},
        {N::_UNITY_ADS, EAdUnitLoadFailed::_REFUSED, {}, false},
    };
    for (const Case& c : cases) {
        events.sent.clear();
        ExampleInterstitial unit(c.network, ids, Plain(), Services());
        unit.Load(2, 9, &creative);
        unit.OnFailedToLoad(c.code, "x");
        EXPECT_EQ(events.sent, c.sent) << NetworkText(c.network) << " code " << c.code;
        EXPECT_EQ(unit.IsLock(), c.locked) << NetworkText(c.network) << " code " << c.code;
        EXPECT_EQ(unit.eAdUnitStatus(), c.code == EAdUnitLoadFailed::_REFUSED ? S::_LOADING : S::_FAILED);
    }
}

TEST_F(AdUnitsTest, ARefusalOfALoadingOrLoadedUnitDropsTheRuleButKeepsTheAd) {
    ExampleInterstitial unit(N::_ADMOB, ids, Plain(), Services());
    unit.Load(1, 0, nullptr);
    ASSERT_EQ(unit.eAdUnitStatus(), S::_LOADING);
    unit.Load(2, 0, nullptr);
    EXPECT_EQ(unit.eAdUnitStatus(), S::_LOADING);
    clients.last[N::_ADMOB]->receiver->OnLoaded();
    EXPECT_EQ(unit.eAdUnitStatus(), S::_READY);
    unit.Load(0, 0, nullptr);
    EXPECT_EQ(unit.eAdUnitStatus(), S::_READY);
    EXPECT_EQ(scenario.calls, (Strings{"failed", "next", "failed", "next"}));
    EXPECT_EQ(clients.log, (Strings{"load mid 1"})) << "only the first load reached the network";

    // A failed unit takes the next load at once.
    unit.OnFailedToLoad(3, "");
    unit.Load(0, 0, nullptr);
    EXPECT_EQ(clients.log.back(), "load low 0");
    EXPECT_TRUE(events.sent.empty());

    // A loaded banner refused by a running lock keeps its ad: no destroy.
    ExampleBanner banner(N::_ADMOB, ids, Plain(), Services(), EGravity::TOP);
    banner.Load(2, 0, nullptr);
    clients.last[N::_ADMOB]->receiver->OnFailedToLoad(3, "");  // locks the high level
    banner.Load(1, 0, nullptr);
    clients.last[N::_ADMOB]->receiver->OnLoaded();
    clients.log.clear();
    banner.Load(2, 0, nullptr);
    EXPECT_EQ(banner.eAdUnitStatus(), S::_READY);
    EXPECT_TRUE(clients.log.empty());
}

TEST_F(AdUnitsTest, OwnNetworkRulesWithoutACreativeFailAtOnceWithTheLocalCode) {
    struct Case {
        N network;
        std::function<std::unique_ptr<ExampleAdUnit>()> make;
    } cases[] = {
        {N::_EXCHANGE,
         [&] {
             return std::make_unique<ExampleBanner>(N::_EXCHANGE, ids, Plain(), Services(), EGravity::BOTTOM);
         }},
        {N::_MIRT_ADVERTISING,
         [&] {
             return std::make_unique<ExampleInterstitial>(N::_MIRT_ADVERTISING, ids, Plain(), Services());
         }},
        {N::_EXCHANGE,
         [&] { return std::make_unique<ExampleReward>(N::_EXCHANGE, ids, &scenario, Services()); }},
    };
    for (const Case& c : cases) {
        scenario.calls.clear();
        clients.log.clear();
        std::unique_ptr<ExampleAdUnit> unit = c.make();
        unit->Load(1, 44, nullptr);
        EXPECT_EQ(scenario.calls, (Strings{"failed", "next"})) << NetworkText(c.network);
        for (const std::string& call : clients.log)
            EXPECT_NE(call.rfind("load", 0), 0u) << "nothing reached the loader: " << call;
    }
    EXPECT_TRUE(events.sent.empty()) << "local codes are not events";
}

TEST_F(AdUnitsTest, OwnNetworkLoadsCarryTheCreativeAndOutsideOnesTheId) {
    RuleCrossData creative = Creative("ad9", "i.png", "s.png");
    ExampleReward own(N::_CROSS_PROMOTION, ids, &scenario, Services());
    own.Load(2, 31, &creative);
    EXPECT_EQ(own.ruleId(), 31);
    EXPECT_EQ(own.mirtAdId(), "ad9");
    ExampleReward outside(N::_APPLOVIN, ids, &scenario, Services());
    outside.Load(0, 31, &creative);
    EXPECT_EQ(outside.ruleId(), 0);
    EXPECT_EQ(outside.mirtAdId(), "");
    EXPECT_EQ(clients.log, (Strings{"load 0 ad9 31", "load low 0"}));
}

TEST_F(AdUnitsTest, TheRewardReportsItsShowingRewardAndCloseToItsScenario) {
    RuleCrossData creative = Creative("ad3", "i.png", "s.png");
    ExampleReward unit(N::_CROSS_PROMOTION, ids, &scenario, Services());
    unit.Load(2, 12, &creative);
    unit.OnLoaded();
    EXPECT_EQ(unit.Show(30), S::_READY);
    unit.OnShowing();
    scenario.ignore = true;
    unit.OnRewarded();
    unit.OnClicked();
    unit.OnClosed();
    EXPECT_EQ(unit.eAdUnitStatus(), S::_NULL);
    EXPECT_EQ(scenario.calls, (Strings{"shown", "reward yes"}));
    EXPECT_EQ(events.sent, (Strings{"loaded 0 Reward 2 ad3", "showing 0 Reward 2 12 ad3",
                                    "rewarded 0 2 12 ad3 ignore", "click 0 Reward 2 12 ad3"}));
    EXPECT_EQ(clients.log, (Strings{"load 0 ad3 12", "show 30"}));
    // Not ready: the status is answered and nothing is shown.
    EXPECT_EQ(unit.Show(30), S::_NULL);
    EXPECT_EQ(clients.log.size(), 2u);
}

TEST_F(AdUnitsTest, TheGameTopKeepsPriceAndRuleZeroAndAFailureEndsIt) {
    RuleCrossData creative = Creative("g1", "icon.png", "");
    ExampleGameTop unit(N::_GAME_OFFERS, &scenario, Services());
    unit.Load(2, 77, &creative);
    EXPECT_EQ(unit.adUnitPrice(), 0);
    unit.OnLoaded();
    EXPECT_EQ(unit.eAdUnitStatus(), S::_READY);
    unit.OnShowing();
    unit.OnClicked();
    EXPECT_EQ(events.sent, (Strings{"showing 9 gametop 0 0 ", "click 9 gametop 0 0 "}));

    events.sent.clear();
    scenario.calls.clear();
    unit.OnFailedToLoad(1010, "rrrrrr");
    EXPECT_EQ(unit.eAdUnitStatus(), S::_NULL);
    EXPECT_EQ(events.sent, (Strings{"failed 9 gametop 0  1010"}));
    EXPECT_TRUE(scenario.calls.empty()) << "no further load after a game-top failure";

    // A network error locks instead of reporting; a load while locked fails quietly.
    events.sent.clear();
    unit.Load(0, 0, &creative);
    unit.OnFailedToLoad(2, "");
    clients.log.clear();
    unit.Load(0, 0, &creative);
    EXPECT_EQ(clients.log, (Strings{"hide", "destroy"}));
    EXPECT_TRUE(events.sent.empty());
    EXPECT_TRUE(scenario.calls.empty());
}

// The plugin answers on its own thread; the unit hears it on the main thread, in the next frame.
TEST(AdUnitsOnMainThreadTest, PluginCallbacksReachTheUnitOnTheMainThreadInOrder) {
    Engine::Runtime::ResetForTest();
    ASSERT_TRUE(Engine::Runtime::Start(Engine::RuntimeSettings{}));
    Engine::GameObject::Create("dispatcher")->AddComponent<Mirt::UMTD>();
    Engine::Runtime::Step(0.02f);

    struct Receiver : IOnClientAdUnit {
        std::vector<std::pair<std::string, std::thread::id>> heard;
        void Note(const char* what) { heard.emplace_back(what, std::this_thread::get_id()); }
        void OnLoaded() override { Note("loaded"); }
        void OnFailedToLoad(int code, std::string) override { Note(code == 6 ? "failed 6" : "failed"); }
        void OnShowing() override { Note("showing"); }
        void OnClicked() override { Note("clicked"); }
        void OnClosed() override { Note("closed"); }
        void OnDestroy() override { Note("destroy"); }
        void OnRewarded() override { Note("rewarded"); }
    } receiver;
    IOnClientAdUnit* pluginSide = nullptr;
    std::vector<std::string> forwarded;
    auto client = std::make_unique<MainThreadClientAdUnit>(&receiver, [&](IOnClientAdUnit* relay) {
        pluginSide = relay;
        return std::make_unique<FakeClient>(&forwarded, relay);
    });
    client->Load("unit-id", 1);
    EXPECT_EQ(forwarded, (Strings{"load unit-id 1"}));

    std::thread plugin([pluginSide] {
        pluginSide->OnLoaded();
        pluginSide->OnShowing();
        pluginSide->OnRewarded();
        pluginSide->OnClosed();
        pluginSide->OnFailedToLoad(6, "not initialised");
    });
    plugin.join();
    EXPECT_TRUE(receiver.heard.empty()) << "nothing runs on the plugin's thread";
    Engine::Runtime::Step(0.02f);
    ASSERT_EQ(receiver.heard.size(), 5u);
    const Strings order = {"loaded", "showing", "rewarded", "closed", "failed 6"};
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(receiver.heard[i].first, order[i]);
        EXPECT_EQ(receiver.heard[i].second, std::this_thread::get_id());
    }

    // Callbacks still queued when the client is gone are dropped.
    std::thread late([pluginSide] { pluginSide->OnLoaded(); });
    late.join();
    client.reset();
    Engine::Runtime::Step(0.02f);
    EXPECT_EQ(receiver.heard.size(), 5u);
    Engine::Runtime::ResetForTest();
}

}  // namespace
