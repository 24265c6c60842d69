// The ads facade's answers while no ad kind is shown, and its settings.
#include <gtest/gtest.h>

#include "Engine/Platform/Application.h"
#include "SDK/VuviZaz.h"

namespace {
using Mirt::EStoreType;
using Mirt::VuviZaz;
using Mirt::SDK::Ads::EAdUnitStatus;

// Five characters fall back to the application identifier ("a.b.c"), six are taken as they are
// ("a.b.cd"). Huawei and Apple ids have no such limit: "42" and even an empty id come back
// unchanged.
TEST(VuviZazTest, PackageNameNeedsMoreThanFiveCharactersOnGooglePlayAndAmazon) {
    Engine::Application::SetIdentifier("org.salon.desktop");
    // A row fills at most the field of its own store, so reading another store's field would give
    // a different answer.
    struct Case {
        EStoreType store;
        std::string google, amazon, huawei, apple;
        std::string expected;
    } cases[] = {
        {EStoreType::_GOOGLE_PLAY, "a.b.c", "", "", "", "org.salon.desktop"},
        {EStoreType::_GOOGLE_PLAY, "a.b.cd", "", "", "", "a.b.cd"},
        {EStoreType::_AMAZON, "", "short", "", "", "org.salon.desktop"},
        {EStoreType::_AMAZON, "", "com.amazon.x", "", "", "com.amazon.x"},
        {EStoreType::_HUAWEI, "", "", "42", "", "42"},
        {EStoreType::_APPLE, "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        VuviZaz ads;
        ads.me_storeType = c.store;
        ads.m_GooglePlay_PackageName = c.google;
        ads.m_Amazon_PackageName = c.amazon;
        ads.m_Huawei_AppID = c.huawei;
        ads.m_Apple_AppID = c.apple;
        EXPECT_EQ(ads.GetPackageName(), c.expected)
            << static_cast<int>(c.store) << " " << c.google << c.amazon;
    }
}

// No frame is stepped in this case: each callback has to run inside the call that received it,
// which is why plain local variables can collect the results.
TEST(VuviZazTest, AnswersAtOnceWhereNothingIsShown) {
    VuviZaz ads;
    ads.Init();
    EXPECT_EQ(VuviZaz::This(), &ads);
    EXPECT_EQ(VuviZaz::thisGet(), &ads);

    // Interstitials: the closed callback gets the readiness status inside the call; a missing one is fine.
    std::vector<EAdUnitStatus> closed;
    bool beforeShowing = false;
    ads.InterstitialShow([&](bool) { beforeShowing = true; }, [&](EAdUnitStatus s) { closed.push_back(s); });
    // Use is switched on but no ad has been loaded, so the second status may be any value except
    // ready. The first call, made before this line, must report not used.
    ads.m_interstitialIsUse = true;
    ads.InterstitialShow(nullptr, [&](EAdUnitStatus s) { closed.push_back(s); });
    ads.InterstitialShow(nullptr, nullptr);
    // Three calls give two entries, since the last one passes no callback. The size is asserted
    // first because the next lines index the vector.
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_EQ(closed[0], EAdUnitStatus::_NOT_USED);
    EXPECT_NE(closed[1], EAdUnitStatus::_READY);
    EXPECT_FALSE(beforeShowing);

    // The game top when not used finishes at once without covering the game.
    int finished = 0;
    ads.GameTopShow([&](bool) { beforeShowing = true; }, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(beforeShowing);

    // Rewards are never earned here; the caller's key and value come back.
    std::vector<std::string> rewards;
    // Joins the outcome, key and value into one string, so a refused "coins" and "5" becomes
    // "no:coins=5" and a lost or swapped argument shows up in the comparison.
    auto onReward = [&](bool done, std::string key, std::string value) {
        rewards.push_back((done ? "yes:" : "no:") + key + "=" + value);
    };
    ads.RewardShow(onReward, "coins", "5");
    ads.RewardShowIgnore(onReward, "hat", "1");
    EXPECT_EQ(rewards, (std::vector<std::string>{"no:coins=5", "no:hat=1"}));
    EXPECT_EQ(ads.RewardGetTimeToShowing(), 99);
    EXPECT_EQ(ads.RewardIsReady(), EAdUnitStatus::_NOT_USED);
    EXPECT_EQ(ads.BannerGetHeight(), 0.0f);
}

// Zero is the edge of the refused range. The field is set directly to 60 first, so an ignored
// value can be told from one that was stored.
TEST(VuviZazTest, InterstitialPeriodTakesOnlyPositiveValues) {
    VuviZaz ads;
    ads.m_interstitialPeriodShow = 60;
    for (int bad : {0, -5}) {
        ads.InterstitialSetPeriodShow(bad);
        EXPECT_EQ(ads.interstitialPeriodShow(), 60) << bad;
    }
    ads.InterstitialSetPeriodShow(45);
    EXPECT_EQ(ads.interstitialPeriodShow(), 45);
}

}  // namespace
