// The scenario kinds' own logic: the game-top bar shown once its icon is loaded, the reward requests and
// their answers, the banner's pause and gravity.
#include <algorithm>

#include "Engine/Core/Random.h"
#include "SDK/Ads/Scenario/ScenarioBanner.h"
#include "SDK/Ads/Scenario/ScenarioGameTop.h"
#include "SDK/Ads/Scenario/ScenarioReward.h"
#include "Support/ScenarioFixture.h"

namespace {
using namespace AdTesting;
using N = EAdNetworkType::E;
using S = EAdUnitStatus;
using Strings = std::vector<std::string>;

class ScenarioKindsTest : public ScenarioFixture {
protected:
    static std::shared_ptr<ARule> Game(const std::string& adId) {
        Mirt::SDK::Net::TRules r;
        r.Y = adId, r.I = adId + ".png", r.T = adId;
        return std::make_shared<RuleGameTop>(r);
    }
};

TEST_F(ScenarioKindsTest, TheBarAskedForBeforeItsIconIsShownOnceLoaded) {
    ScenarioGameTop top(Context());
    HandOver(top, {Game("farm")});
    ASSERT_EQ(clients.log, (Strings{"load 9 farm -1"}));
    Strings heard;
    top.Show([&](bool b) { heard.push_back(b ? "before true" : "before false"); },
             [&] { heard.push_back("done"); });
    EXPECT_FALSE(ScenarioGameTop::isShowing());
    EXPECT_EQ(clients.log.size(), 1u) << "nothing shown before the icon";
    clients.last[N::_GAME_OFFERS]->receiver->OnLoaded();
    EXPECT_TRUE(ScenarioGameTop::isShowing());
    EXPECT_EQ(clients.log.back(), "show 0");
    EXPECT_TRUE(heard.empty());

    // A second pair replaces the first; hiding a showing bar calls both.
    top.Show([&](bool b) { heard.push_back(b ? "second true" : "second false"); },
             [&] { heard.push_back("second done"); });
    top.Hide();
    EXPECT_EQ(heard, (Strings{"second false", "second done"}));
    EXPECT_FALSE(ScenarioGameTop::isShowing());
    EXPECT_TRUE(top.isStartered());

    // Hiding while not showing finishes without the before-showing call.
    heard.clear();
    clients.last[N::_GAME_OFFERS]->receiver->OnFailedToLoad(1010, "rrrrrr");
    top.Show([&](bool) { heard.push_back("third before"); }, [&] { heard.push_back("third done"); });
    EXPECT_FALSE(ScenarioGameTop::isShowing());
    top.Hide();
    EXPECT_EQ(heard, (Strings{"third done"}));
    EXPECT_EQ(events.sent.back(), "failed 9 gametop 0  1010");
    EXPECT_EQ(std::count_if(clients.log.begin(), clients.log.end(),
                            [](const std::string& call) { return call.rfind("load", 0) == 0; }),
              1)
        << "no further load after the icon failed";
    EXPECT_EQ(top.GetARules()->size(), 1u) << "game-top rules are never removed";
}

TEST_F(ScenarioKindsTest, OneGameOfTheListIsPickedAtRandomPerRun) {
    std::map<std::string, int> picked;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Engine::Random::InitState(seed);
        clients.log.clear();
        ScenarioGameTop top(Context());
        HandOver(top, {Game("a"), Game("b"), Game("c")});
        ASSERT_EQ(clients.log.size(), 1u);
        ++picked[clients.log[0]];
    }
    EXPECT_EQ(picked.size(), 3u) << "every game gets its runs";
    for (const auto& [load, count] : picked)
        EXPECT_TRUE(load == "load 9 a -1" || load == "load 9 b -1" || load == "load 9 c -1") << load;
}

TEST_F(ScenarioKindsTest, RewardRequestsAreAnsweredAndNeverLeftWaiting) {
    std::vector<std::string> answers;
    auto callback = [&](const char* who) {
        return [&answers, who](bool ok, std::string key, std::string value) {
            answers.push_back(std::string(who) + (ok ? " yes " : " no ") + key + "=" + value);
        };
    };
    ScenarioReward reward(Context());
    Mirt::SDK::Ads::dbLocal::Instance()->SetRewardData(-1, 0, 0);

    // Nothing ready: answered at once.
    reward.Show(callback("first"), false, "k1", "v1");
    EXPECT_EQ(answers, (Strings{"first no k1=v1"}));

    // A ready outside-network unit is displayed; the request waits for the close.
    HandOver(reward, {Other(N::_APPLOVIN, 4, -1, 0, 1, 30)});
    clients.last[N::_APPLOVIN]->receiver->OnLoaded();
    reward.Show(callback("second"), false, "k2", "v2");
    EXPECT_EQ(clients.log.back(), "show 30");
    EXPECT_TRUE(reward.isPending());
    // A new request replaces it: the replaced one hears no, with its own key and value.
    reward.Show(callback("third"), true, "k3", "v3");
    EXPECT_EQ(answers, (Strings{"first no k1=v1", "second no k2=v2"}));
    EXPECT_TRUE(reward.isShowIgnorem());
    IOnClientAdUnit* unit = clients.last[N::_APPLOVIN]->receiver;
    unit->OnShowing();
    unit->OnRewarded();
    unit->OnClosed();
    EXPECT_EQ(answers.back(), "third yes k3=v3");
    EXPECT_EQ(events.sent, (Strings{"showing 7 Reward 1 0 ", "rewarded 7 1 0  ignore"}));

    // The daily limit reached: answered at once unless the request ignores it.
    Mirt::SDK::Ads::dbLocal::Instance()->SetRewardData(1, 1, 0);
    answers.clear();
    reward.Show(callback("limited"), false, "k", "v");
    EXPECT_EQ(answers, (Strings{"limited no k=v"}));

    // Rewarded ads not used: answered at once whatever is ready.
    ads->m_rewardIsUse = false;
    reward.Show(callback("unused"), true, "a", "b");
    EXPECT_EQ(answers.back(), "unused no a=b");
}

TEST_F(ScenarioKindsTest, TheWaitForTheNextRewardIsNeverNegative) {
    ScenarioReward reward(Context());
    struct Case {
        int nextShowFromNow;
        int expected;
    } cases[] = {{-100, 0}, {0, 0}, {90, 90}};
    for (const Case& c : cases) {
        Mirt::SDK::Ads::dbLocal::Instance()->SetRewardData(-1, 0, Clock::now + c.nextShowFromNow);
        EXPECT_EQ(reward.RewardGetTimeToShowing(), c.expected) << c.nextShowFromNow;
    }
}

TEST_F(ScenarioKindsTest, TheBannerPausesOnceAndTakesTheFacadesGravity) {
    ScenarioBanner banner(Context());
    HandOver(banner, {Other(N::_ADMOB, 1, -1), Other(N::_UNITY_ADS, 2, -1)});
    clients.log.clear();
    banner.SetPause(true);
    banner.SetPause(true);
    EXPECT_EQ(clients.log, (Strings{"hide"}));
    EXPECT_TRUE(ScenarioBanner::isPause());
    banner.SetPause(false);
    EXPECT_FALSE(ScenarioBanner::isShowing());
    EXPECT_EQ(clients.log, (Strings{"hide"})) << "the end of a pause shows nothing";
    ads->me_bannerGravity = EGravity::TOP_RIGHT;
    banner.SetGravity();
    EXPECT_EQ(clients.log, (Strings{"hide", "gravity 3", "gravity 3"}));
}

}  // namespace
