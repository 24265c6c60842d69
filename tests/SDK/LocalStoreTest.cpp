// The SDK's local store: first-run defaults, later runs keeping what they find, the session period's
// floor, the first-start mark and the reward test.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Storage/PlayerPrefs.h"
#include "SDK/Ads/ThreadTimer.h"
#include "SDK/Ads/dbLocal.h"
#include "Support/NetFixture.h"

using Engine::PlayerPrefs;
using Mirt::SDK::Ads::dbLocal;
using Mirt::SDK::Ads::EAdUnitType;
using Mirt::SDK::Ads::ThreadTimer;

namespace {

// Each test builds its store over the PlayerPrefs folder held in dir_. Reads made directly through
// PlayerPrefs check what was stored, while reads through dbLocal check what the SDK makes of it.
class LocalStoreTest : public SdkTest::StoreFixture {
protected:
    // What the next run sees: the store as saved, read back from disk.
    void Restart() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir_));
    }
};

TEST_F(LocalStoreTest, FirstRunWritesAndSavesTheDefaults) {
    dbLocal::Create();
    ASSERT_NE(dbLocal::This(), nullptr);
    Restart();  // only what was saved survives

    EXPECT_TRUE(PlayerPrefs::HasKey("mirt_dbLocal_6.1.1"));
    // The fallback of -1 tells a stored 0 from a missing key, which would otherwise look the same.
    EXPECT_EQ(PlayerPrefs::GetInt("mirt_dbLocal_6.1.1", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("mk_sessionPeriod"), 13);
    EXPECT_EQ(PlayerPrefs::GetInt("mk_videoVolume"), 21);
    EXPECT_EQ(PlayerPrefs::GetString("mk_scenarioRules_Banner"),
              R"({"A":0,"R":[{"U":0,"A":3,"L":-1,"V":0,"S":38,"P":2}]})");
    EXPECT_EQ(PlayerPrefs::GetString("mk_scenarioRules_Interstitial"),
              R"({"A":1,"R":[{"U":0,"A":3,"L":-1,"V":0,"S":3,"P":2}]})");
    EXPECT_EQ(PlayerPrefs::GetString("mk_scenarioRules_Reward"),
              R"({"A":2,"R":[{"U":0,"A":3,"L":-1,"V":0,"S":30,"P":2}]})");
    // Here the stored value is itself -1, so the fallback is 0 instead. The default of -1 means no
    // daily limit.
    EXPECT_EQ(PlayerPrefs::GetInt("mk_rewardCountPerDayMax", 0), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("mk_rewardCountShowing24"), 55);
    EXPECT_EQ(PlayerPrefs::GetInt("mk_rewardNextShowAvailable", -1), 0);

    // Constructing a store over existing data must not count as the first start being over:
    // firstStart stays true until it is marked.
    dbLocal store;  // the next run
    EXPECT_TRUE(store.isRewardAvailable());
    EXPECT_TRUE(store.firstStart());
    // The game-top unit has no default rules. Its read gives an empty text and must not create the
    // key as a side effect.
    EXPECT_EQ(store.GetScenarioRules(EAdUnitType::E::_GAME_TOP), "");
    EXPECT_FALSE(PlayerPrefs::HasKey("mk_scenarioRules_gametop"));
    EXPECT_EQ(store.GetScenarioRules(EAdUnitType::E::_BANNER),
              PlayerPrefs::GetString("mk_scenarioRules_Banner"));
}

TEST_F(LocalStoreTest, LaterRunKeepsWhatItFinds) {
    dbLocal::Create();
    dbLocal::This()->sessionPeriod(40);
    dbLocal::This()->videoVolume(3);
    dbLocal::Instance()->SetScenarioRules(EAdUnitType::E::_BANNER, "{\"A\":0,\"R\":[]}");
    dbLocal::This()->SetRewardData(3, 1, 12345);
    // One default is removed on purpose. It separates a store that writes defaults on the first
    // run only from one that fills in each missing key on every run.
    PlayerPrefs::DeleteKey("mk_scenarioRules_Reward");
    PlayerPrefs::Save();
    Restart();

    dbLocal secondRun;
    EXPECT_EQ(secondRun.sessionPeriod(), 40);
    EXPECT_EQ(secondRun.videoVolume(), 3);
    EXPECT_EQ(secondRun.GetScenarioRules(EAdUnitType::E::_BANNER), "{\"A\":0,\"R\":[]}");
    EXPECT_EQ(secondRun.GetScenarioRules(EAdUnitType::E::_REWARD), "")
        << "a removed default is not rewritten";
    EXPECT_EQ(PlayerPrefs::GetInt("mk_rewardCountPerDayMax"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("mk_rewardCountShowing24"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("mk_rewardNextShowAvailable"), 12345);
}

TEST_F(LocalStoreTest, SessionPeriodHasAFloorOfTen) {
    dbLocal store;
    PlayerPrefs::DeleteKey("mk_sessionPeriod");
    EXPECT_EQ(store.sessionPeriod(), 10) << "nothing stored";
    for (auto [given, stored] : {std::pair{5, 10}, {10, 10}, {11, 11}, {-3, 10}}) {
        store.sessionPeriod(given);
        EXPECT_EQ(PlayerPrefs::GetInt("mk_sessionPeriod"), stored) << "given " << given;
    }
    // A value stored past the setter (another build, a damaged file) is read under the same floor.
    for (auto [stored, read] : {std::pair{0, 10}, {-5, 10}, {9, 10}, {10, 10}, {600, 600}}) {
        PlayerPrefs::SetInt("mk_sessionPeriod", stored);
        EXPECT_EQ(store.sessionPeriod(), read) << "stored " << stored;
    }
}

// The argument is not what gets stored: passing true still writes 0, and from then on firstStart
// answers false.
TEST_F(LocalStoreTest, FirstStartEndsWithTheMarkWhateverTheValue) {
    dbLocal store;
    EXPECT_TRUE(store.firstStart());
    store.firstStart(true);
    EXPECT_FALSE(store.firstStart());
    EXPECT_EQ(PlayerPrefs::GetInt("mk_isFirstStart", -1), 0);
}

TEST_F(LocalStoreTest, EmptyScenarioTextLeavesTheStoredOne) {
    dbLocal store;
    std::string before = store.GetScenarioRules(EAdUnitType::E::_INTERSTITIAL);
    store.SetScenarioRules(EAdUnitType::E::_INTERSTITIAL, "");
    EXPECT_EQ(store.GetScenarioRules(EAdUnitType::E::_INTERSTITIAL), before);
    // Guards the comparison above, which would also hold if both texts were empty.
    EXPECT_FALSE(before.empty());
}

// A negative limit allows the reward at once. Otherwise the count must be below the limit and the
// stored time must have come: limit 3 with count 2 is refused while the time lies 1000 seconds
// ahead, and allowed when it is 10 seconds past.
TEST_F(LocalStoreTest, RewardAvailabilityByLimitCountAndTime) {
    struct Case {
        int max, count, nextFromNow;
        bool available;
    };
    dbLocal store;
    for (const Case& c : {
             Case{-1, 99, 1000, true},  // no daily limit: time does not matter
             Case{3, 3, -1000, false},  // limit reached, wait over
             Case{3, 3, 1000, false},   // limit reached, still waiting
             Case{3, 2, -10, true},     // wait over
             Case{3, 2, 1000, false},   // still waiting
             Case{0, 0, -10, false},    // a limit of zero allows none
         }) {
        // The clock is read again for each case, so the offset in seconds is measured from just
        // before the write.
        const int now = ThreadTimer::GetUnixTimeStampSeconds();
        store.SetRewardData(c.max, c.count, now + c.nextFromNow);
        EXPECT_EQ(store.isRewardAvailable(), c.available)
            << "max " << c.max << " count " << c.count << " next " << c.nextFromNow;
    }
    const int now = ThreadTimer::GetUnixTimeStampSeconds();
    store.SetRewardData(3, 0, now + 100);
    // isRewardTimeOk gives the seconds still to wait, not a yes or no. Two seconds of slack allow
    // the clock to move on between the write and the reads.
    EXPECT_GE(store.isRewardTimeOk(), 98);
    EXPECT_LE(store.isRewardTimeOk(), 100);
}

}  // namespace
