// The scenario service client: which rule lists come out of a reply, when networks are asked to start,
// and when the lists reach their scenarios.
#include <gtest/gtest.h>

#include "Engine/Scene/GameObject.h"
#include "SDK/Ads/Deduzar.h"
#include "SDK/Ads/DevInfo.h"
#include "SDK/Ads/Rules/RuleCrossData.h"
#include "SDK/Ads/ThreadTimer.h"
#include "SDK/Ads/Units/LoaderAdUnit.h"
#include "SDK/Ads/dbLocal.h"
#include "SDK/MirtSDK.h"
#include "SDK/Net/NetRequest.h"
#include "SDK/UMTD.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViewSettings.h"
#include "SDK/VuviZaz.h"
#include "Support/QuietClient.h"
#include "Support/SdkFixture.h"

namespace {
using namespace SdkTesting;
using namespace Mirt::SDK::Ads;
using Mirt::VuviZaz;
using Mirt::SDK::Net::NetBase;
using Mirt::SDK::Net::NetRequest;
using Type = EAdUnitType::E;
using Network = EAdNetworkType::E;

// It has no behaviour of its own; SetUp adds it to the center object to give NetRequest::Create
// the component it takes as its first argument.
struct Host : Engine::Behaviour {
    COMPONENT_TYPE(Host)
};

// Records what the SDK asks of the plugin; the test answers as the plugin would.
struct FakeClient : SdkTesting::QuietClient {
    std::vector<int>* asked;
    explicit FakeClient(std::vector<int>* a) : asked(a) {}
    void AddNetworkInit(int network, std::string) override { asked->push_back(network); }
    void AppQuit() override {}
};

struct RecordingScenario : IScenario {
    std::vector<RuleList> lists;
    int runs = 0;
    bool started = false;
    void SetScenario(RuleList rules) override {
        started = true;
        lists.push_back(std::move(rules));
    }
    void RunLoadNextAdUnit() override { ++runs; }
    bool IsStarted() const override { return started; }
};

class DeduzarTest : public SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        Engine::GameObject* center = Engine::GameObject::Create("center");
        center->AddComponent<Mirt::UMTD>();
        ads = center->AddComponent<VuviZaz>();
        // The interstitial flag is left alone here, and the first test depends on that: it expects
        // no interstitial list at all.
        ads->m_bannerIsUse = ads->m_rewardIsUse = ads->m_gameTopIsUse = true;
        ads->m_isAdmob = ads->m_isExchange = ads->m_isCrossPromotion = ads->m_isGameOffers = true;
        ads->Init();
        dbLocal::Create();
        ThreadTimer::Create();
        NetRequest::Create(center->AddComponent<Host>(), NetBase::MakeAuthToken("acc", "tok"));
        DevInfo::Create("com.vuvizaz.test", Mirt::EStoreType::_GOOGLE_PLAY);
        // The factory captures the fixture, because the client writes into its asked vector.
        Mirt::MirtSDK::Create(
            [this](Mirt::SDK::Platforms::IOnMirtSDK*) { return std::make_unique<FakeClient>(&asked); });
        // The hook stores the continuation instead of running it. The hand-over therefore stops
        // until the test calls continuation(), which lets a test check the state before and after
        // the lists reach the scenarios.
        Deduzar::Create([this](Mirt::DL_OnDone next) {
            ++hookCalls;
            continuation = std::move(next);
        });
        // Needs Deduzar::Create first, since the scenarios are registered on that instance. The
        // enum value serves as the array index, so these four types must have values from 0 to 3.
        for (Type t : {Type::_BANNER, Type::_INTERSTITIAL, Type::_REWARD, Type::_GAME_TOP})
            Deduzar::This()->SetScenarioOf(t, &scenarios[static_cast<int>(t)]);
    }

    // Spends the one-shot start-up hook, so later hand-overs go straight to the scenarios.
    void ConsumeStartHook() {
        Deduzar::This()->ParseScenarioNew(Type::_BANNER, R"({"Q":[]})", false, false);
        ASSERT_EQ(hookCalls, 1);
        continuation();
        // The banner, given nothing, started empty; what the case hands over from here is what it checks.
        for (RecordingScenario& s : scenarios) {
            s.lists.clear();
            s.runs = 0;
        }
    }
    RecordingScenario& ScenarioOf(Type t) { return scenarios[static_cast<int>(t)]; }
    std::vector<RefService::LoggedRequest> Reports(size_t atLeast) {
        EXPECT_TRUE(StepUntil([&] { return service.RequestCount("/report") >= atLeast; }, 40));
        return service.Requests("/report");
    }

    // Belongs to the center object; the fixture keeps the pointer so that a test can change
    // settings after SetUp.
    VuviZaz* ads = nullptr;
    std::vector<int> asked;
    int hookCalls = 0;
    // Holds the latest continuation; another hook call would overwrite it.
    Mirt::DL_OnDone continuation;
    RecordingScenario scenarios[4];
};

TEST_F(DeduzarTest, EmptyInitFallsBackToStoredDefaultsOnceAdMobHasAnswered) {
    Deduzar::This()->OnInit("", Type::_SELECT);
    EXPECT_EQ(asked, std::vector<int>{3}) << "the stored defaults name AdMob";
    EXPECT_EQ(hookCalls, 0) << "the hand-over waits for the network's answer";
    EXPECT_FALSE(Deduzar::This()->isInitDone());

    // The plugin answers on its own thread; the answer reaches the client on the main thread.
    std::thread plugin([] { Mirt::MirtSDK::Instance()->OnAddNetworkInit(3, true, ""); });
    plugin.join();
    EXPECT_EQ(hookCalls, 0);
    Step();
    ASSERT_EQ(hookCalls, 1);
    ASSERT_TRUE(continuation);
    continuation();

    // Banner and reward are in use (interstitial is not): one unlimited AdMob rule each.
    ASSERT_EQ(ScenarioOf(Type::_BANNER).lists.size(), 1u);
    ASSERT_EQ(ScenarioOf(Type::_REWARD).lists.size(), 1u);
    // The stored defaults hold nothing for the game top and the interstitial: a scenario that gets nothing
    // starts with an empty list and runs once, so that it asks again on its own cadence.
    for (Type nothing : {Type::_GAME_TOP, Type::_INTERSTITIAL}) {
        ASSERT_EQ(ScenarioOf(nothing).lists.size(), 1u);
        EXPECT_TRUE(ScenarioOf(nothing).lists[0].empty());
        EXPECT_EQ(ScenarioOf(nothing).runs, 1);
    }
    const ARule& banner = *ScenarioOf(Type::_BANNER).lists[0].at(0);
    EXPECT_EQ(banner.GetAdNetworkType(), Network::_ADMOB);
    EXPECT_EQ(banner.GetShowTime(), 38);
    EXPECT_EQ(banner.GetAdUnitPrice(), 2);
    EXPECT_EQ(banner.GetCountShowingLimit(), -1);
    EXPECT_EQ(ScenarioOf(Type::_REWARD).lists[0].at(0)->GetShowTime(), 30);
    EXPECT_EQ(ScenarioOf(Type::_BANNER).runs, 1);
    EXPECT_TRUE(Deduzar::This()->scenarioRulesAdType().empty());

    auto reports = Reports(1);
    EXPECT_EQ(Field(reports[0], "Details"), "U_SDK: TDeduzar_Scenario: ParseScenario : _SELECT: ???");
    EXPECT_NE(Field(reports[0], "Report").find(" :: _json.count = 0"), std::string::npos);

    // A later hand-over goes straight to the scenarios, without the start-up hook.
    Deduzar::This()->OnScenarioGet("", Type::_BANNER, true);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(ScenarioOf(Type::_BANNER).lists.size(), 2u);
    // A started scenario is not handed an empty list again: it keeps its own wait for the next one.
    Deduzar::This()->OnScenarioGet("", Type::_GAME_TOP, true);
    EXPECT_EQ(ScenarioOf(Type::_GAME_TOP).lists.size(), 1u);
    EXPECT_EQ(ScenarioOf(Type::_GAME_TOP).runs, 1);
}

// The reply carries an error text together with settings, reward counters and one queue. The first
// two must be ignored, while the queue must still become a banner list.
TEST_F(DeduzarTest, InitWithAnErrorTextKeepsSettingsButUsesItsQueues) {
    // Starts with a reward available. The reply's R block holds 3 and 3, a pair that the reward
    // test below uses for "not available", so applying it by mistake would show.
    dbLocal::Instance()->SetRewardData(-1, 55, 0);
    Deduzar::This()->OnInit(R"({"E":"maintenance","G":{"SessionPeriod":40,"K":0},"R":{"D":3,"S":3},)"
                            R"("Q":[{"A":0,"R":[{"U":7,"A":1,"L":2,"V":1,"S":12,"P":1}]}]})",
                            Type::_SELECT);
    EXPECT_TRUE(Deduzar::This()->isInitDone());
    // The reply offers 40; the earlier value of 13 has to survive.
    EXPECT_EQ(dbLocal::This()->sessionPeriod(), 13);
    EXPECT_TRUE(dbLocal::This()->isRewardAvailable()) << "reward counters untouched";
    EXPECT_TRUE(ads->isKidsMode());
    // The maker's own exchange network answers at once, so the hand-over happens inside the call.
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(hookCalls, 1);
    continuation();
    ASSERT_EQ(ScenarioOf(Type::_BANNER).lists.size(), 1u);
    const ARule& rule = *ScenarioOf(Type::_BANNER).lists[0][0];
    // U, L and V of the entry come back as the rule id 7, the showing limit 2 and the showing
    // value 1.
    EXPECT_EQ(rule.GetRuleId(), 7);
    EXPECT_EQ(rule.GetCountShowingLimit(), 2);
    EXPECT_EQ(rule.GetCountShowingValue(), 1);
}

TEST_F(DeduzarTest, RulesAreBuiltOnlyWhereTheSettingsAllowThem) {
    const char* reply =
        R"({"Q":[{"A":4,"R":[{"U":1,"A":3,"L":-1}]},{"A":-1,"R":[{"U":1,"A":3,"L":-1}]},)"
        R"({"A":0,"R":[{"U":1,"A":3,"L":0},{"U":2,"A":42,"L":-1},{"U":3,"A":9,"L":-1},{"U":4,"A":4,"L":-1},)"
        R"({"U":5,"A":0,"L":-1,"S":6,"B":[{"Y":"a"},{"Y":"b"},{"Y":"c"}]},{"U":6,"A":3,"L":5,"P":1}]},)"
        R"({"A":3,"R":[{"A":42,"L":0,"T":"Farm","Y":"g1","I":"i.png","iP":1},{"A":9,"L":-1,"T":"Zoo","Y":"g2"}]}]})";
    // The hook has to be spent first; otherwise this reply would stop at it and the banner list
    // would not arrive within the call.
    ConsumeStartHook();
    Deduzar::This()->ParseScenarioNew(Type::_BANNER, reply, false, false);
    const auto& pending = Deduzar::This()->scenarioRulesAdType();
    // The queues numbered 4 and -1 leave nothing pending under either type, although their rule
    // uses network 3, which the banner queue accepts.
    EXPECT_EQ(pending.count(Type::_GAME_LIST), 0u);
    EXPECT_EQ(pending.count(Type::_ERROR), 0u);

    // Banner: limit 0, unknown network, game offers and a switched-off Facebook are dropped; the
    // cross-promotion rule becomes one rule per block with the rule's id and show time.
    ASSERT_EQ(ScenarioOf(Type::_BANNER).lists.size(), 1u);
    const RuleList& banner = ScenarioOf(Type::_BANNER).lists[0];
    // Six entries go in. U 1 to 4 are dropped, U 5 has three blocks and gives three rules, and U 6
    // gives one, so 3 + 1 = 4.
    ASSERT_EQ(banner.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(banner[i]->GetAdNetworkType(), Network::_CROSS_PROMOTION);
        EXPECT_EQ(banner[i]->GetRuleId(), 5);
        EXPECT_EQ(banner[i]->GetShowTime(), 6);
        // The entry itself is unlimited with L at -1, but each rule made from a block gets a limit
        // of 1.
        EXPECT_EQ(banner[i]->GetCountShowingLimit(), 1);
        EXPECT_EQ(banner[i]->GetAdUnitPrice(), 2);
    }
    // The blocks keep their order, so index 1 carries "b"; the rule with id 6 follows after the
    // last block.
    EXPECT_EQ(banner[1]->GetRuleCrossData()->mirtAdId(), "b");
    EXPECT_EQ(banner[3]->GetRuleId(), 6);

    // Game top: one rule per entry whatever its network and limit. The list waits: only the asked type
    // is handed over.
    ASSERT_EQ(pending.count(Type::_GAME_TOP), 1u);
    const RuleList& top = pending.at(Type::_GAME_TOP);
    ASSERT_EQ(top.size(), 2u);
    // Network number 42 is dropped as unknown in the banner queue, but here the same number yields
    // a game offers rule.
    EXPECT_EQ(top[0]->GetAdNetworkType(), Network::_GAME_OFFERS);
    // The entry has no U field, and the id then reads -1.
    EXPECT_EQ(top[0]->GetRuleId(), -1);
    EXPECT_EQ(top[0]->GetRuleCrossData()->title(), "Farm");
    EXPECT_EQ(top[0]->GetRuleCrossData()->isPayed(), 1);
    EXPECT_EQ(top[1]->GetRuleCrossData()->mirtAdId(), "g2");
    EXPECT_TRUE(asked.empty()) << "scenario replies never start networks";
}

TEST_F(DeduzarTest, RulesWithAPriceOutsideTheThreeLevelsAreDroppedWithALogLine) {
    ConsumeStartHook();
    ::testing::internal::CaptureStderr();
    Deduzar::This()->ParseScenarioNew(
        Type::_BANNER,
        R"({"Q":[{"A":0,"R":[{"U":1,"A":3,"L":-1,"P":-1},{"U":2,"A":3,"L":-1,"P":0},{"U":3,"A":1,"L":2,"P":3},)"
        R"({"U":4,"A":1,"L":2,"P":2},{"U":5,"A":3,"L":-1,"P":-99}]}]})",
        false, false);
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(ScenarioOf(Type::_BANNER).lists.size(), 1u);
    std::vector<int> kept;
    for (const auto& rule : ScenarioOf(Type::_BANNER).lists[0])
        kept.push_back(rule->GetRuleId());
    EXPECT_EQ(kept, (std::vector<int>{2, 4}));
    for (const char* dropped : {"scenario rule 1 ", "scenario rule 3 ", "scenario rule 5 "})
        EXPECT_NE(log.find(dropped), std::string::npos) << dropped << " in " << log;
}

TEST_F(DeduzarTest, InitRepliesSetTheMediaBasesTheSizesAndARatingInRangeOnly) {
    LoaderAdUnit::ResetUrlDomins();
    Mirt::SDK::UI::AdUnitViewSettings::Reset();
    const std::string builtInClick = Mirt::SDK::UI::AdUnitViewSettings::domenUrlClick();
    Deduzar::This()->OnInit(
        R"({"G":{"P":"https://img.example/p/","V":"https://v.example/","CR":2,"K":1,"Banner_IO_Screen_H":100,)"
        R"("Banner_IO_Screen_W":640,"Banner_Icon_H":96,"Banner_Screen_H":90,"Banner_Screen_W":600,)"
        R"("Inter_Icon_H":256,"Inter_Screen_H":1280,"Inter_Screen_W":720},"Q":[]})",
        Type::_SELECT);
    EXPECT_EQ(LoaderAdUnit::domenUrlImage(), "https://img.example/p/");
    EXPECT_EQ(LoaderAdUnit::domenUrlVideo(), "https://v.example/");
    EXPECT_EQ(Mirt::SDK::UI::AdUnitViewSettings::domenUrlClick(), builtInClick) << "no click base stored";
    using Mirt::SDK::UI::AdUnitViewSettings;
    EXPECT_EQ(AdUnitViewSettings::bannerSizeIO().iconHeight(), 0);
    EXPECT_EQ(AdUnitViewSettings::bannerSizeIO().screenWidth(), 640);
    EXPECT_EQ(AdUnitViewSettings::bannerSize().iconHeight(), 96);
    EXPECT_EQ(AdUnitViewSettings::bannerSize().screenHeight(), 90);
    EXPECT_EQ(AdUnitViewSettings::interSize().screenHeight(), 1280);
    EXPECT_EQ(ads->eContentRating(), Mirt::EContentRating::_ADULT);

    // A later reply without bases keeps them; a rating outside 0..2 keeps the rating.
    Deduzar::This()->OnInit(R"({"G":{"RD":"https://c.example/r/","CR":5},"Q":[]})", Type::_SELECT);
    EXPECT_EQ(LoaderAdUnit::domenUrlImage(), "https://img.example/p/");
    EXPECT_EQ(AdUnitViewSettings::domenUrlClick(), "https://c.example/r/");
    EXPECT_EQ(ads->eContentRating(), Mirt::EContentRating::_ADULT);
    EXPECT_EQ(AdUnitViewSettings::bannerSize().iconHeight(), 0) << "absent sizes are handed over as 0";
    LoaderAdUnit::ResetUrlDomins();
    AdUnitViewSettings::Reset();
}

TEST_F(DeduzarTest, GameTopGetsNoListWithoutGameOffers) {
    ads->m_isGameOffers = false;
    ConsumeStartHook();
    Deduzar::This()->ParseScenarioNew(Type::_GAME_TOP, R"({"Q":[{"A":3,"R":[{"A":9,"T":"Zoo"}]}]})", false,
                                      false);
    for (const RuleList& list : ScenarioOf(Type::_GAME_TOP).lists)
        EXPECT_TRUE(list.empty()) << "no rule without game offers";
    EXPECT_TRUE(Deduzar::This()->scenarioRulesAdType().empty());
}

TEST_F(DeduzarTest, APendingListIsNeverReplaced) {
    // A banner reply that carries a reward list leaves it pending for the reward's own hand-over.
    ConsumeStartHook();
    Deduzar::This()->ParseScenarioNew(
        Type::_BANNER, R"({"Q":[{"A":0,"R":[{"U":1,"A":1,"L":-1}]},{"A":2,"R":[{"U":2,"A":1,"L":-1}]}]})",
        false, false);
    // This reply has no banner queue, just another reward queue whose rule id is 3 instead of 2.
    Deduzar::This()->ParseScenarioNew(Type::_BANNER, R"({"Q":[{"A":2,"R":[{"U":3,"A":1,"L":-1}]}]})", false,
                                      false);
    ASSERT_EQ(Deduzar::This()->scenarioRulesAdType().count(Type::_REWARD), 1u);
    // Id 2 comes from the first reply; a 3 here would mean that the waiting list had been
    // replaced.
    EXPECT_EQ(Deduzar::This()->scenarioRulesAdType().at(Type::_REWARD)[0]->GetRuleId(), 2);
    EXPECT_TRUE(ScenarioOf(Type::_REWARD).lists.empty());
}

TEST_F(DeduzarTest, RewardRepliesAndPluginErrorsAreReported) {
    // This pair of values makes the reward unavailable, so the effect of an applied record can be
    // seen.
    dbLocal::Instance()->SetRewardData(3, 3, 0);
    Deduzar::This()->OnRewardData(R"({"I":true,"D":-1,"S":0,"N":0})");
    EXPECT_FALSE(dbLocal::This()->isRewardAvailable()) << "an ignored record leaves the counters";
    Deduzar::This()->OnRewardData(R"({"I":false,"D":-1,"S":0,"N":0})");
    EXPECT_TRUE(dbLocal::This()->isRewardAvailable());

    Deduzar::This()->OnRewardData("");
    // The JSON is cut off after the key, which takes the parse error path instead of the empty
    // text path above.
    Deduzar::This()->OnRewardData("{\"D\":");
    Mirt::MirtSDK::Instance()->OnAddNetworkInit(3, false, "no app id & no luck");
    Step();
    auto reports = Reports(3);
    // Three failures give exactly three reports, in the order of the calls; the two valid reward
    // records add none.
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(Field(reports[0], "Details"), "U_SDK: Deduzar: OnRewardData: ???");
    EXPECT_EQ(Field(reports[0], "Report"), "403: _json.Length = 0");
    EXPECT_EQ(Field(reports[1], "Details"), "U_SDK: TDeduzar_Reward: Parse: ???");
    // Searching backwards from position 0 tests for a prefix, so the wording after the code is
    // left open.
    EXPECT_EQ(Field(reports[1], "Report").rfind("401: ", 0), 0u);
    EXPECT_EQ(Field(reports[2], "Details"), "U_SDK: MirtSDK: OnAddNetworkInit: !!!");
    // The plugin's message had an ampersand; the report carries a dollar sign in its place.
    EXPECT_EQ(Field(reports[2], "Report"), "_ADMOB= False: no app id $ no luck");
}

// The start-up's gate went on with the stored defaults before the first init answered. The answer, coming
// before or after the plugin's AdMob answer, is applied once when it reads, and only reported when not.
struct LateAnswer {
    const char* name;
    const char* json;
    bool beforeTheNetworks;
    std::vector<Network> bannerLists;  // the network at the head of each list the banner was handed
    bool applies;
};

class DeduzarGateTest : public DeduzarTest, public testing::WithParamInterface<LateAnswer> {};

TEST_P(DeduzarGateTest, TheStoredDefaultsServeAndALateAnswerCountsOnce) {
    const LateAnswer& late = GetParam();
    Deduzar::This()->GoOnWithStored();
    EXPECT_TRUE(Deduzar::This()->isStoredInUse());
    EXPECT_EQ(asked, std::vector<int>{3}) << "the stored defaults name AdMob";
    EXPECT_EQ(hookCalls, 0) << "the hand-over waits for the network's answer";
    auto answerAdMob = [&] {
        Mirt::MirtSDK::Instance()->OnAddNetworkInit(3, true, "");
        Step();
        ASSERT_EQ(hookCalls, 1);
        continuation();
    };
    if (!late.beforeTheNetworks) answerAdMob();
    Deduzar::This()->OnInit(late.json, Type::_SELECT);
    if (late.beforeTheNetworks) answerAdMob();
    Deduzar::This()->GoOnWithStored();  // too late now: nothing

    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(asked, std::vector<int>{3}) << "AdMob is asked once";
    std::vector<Network> banner;
    for (const RuleList& list : ScenarioOf(Type::_BANNER).lists)
        banner.push_back(list.empty() ? Network::_ERROR : list[0]->GetAdNetworkType());
    EXPECT_EQ(banner, late.bannerLists);
    ASSERT_EQ(ScenarioOf(Type::_REWARD).lists.size(), 1u) << "the reward's stored list, handed over once";
    EXPECT_EQ(ScenarioOf(Type::_REWARD).lists[0].at(0)->GetAdNetworkType(), Network::_ADMOB);
    EXPECT_TRUE(Deduzar::This()->scenarioRulesAdType().empty());
    EXPECT_EQ(ads->isKidsMode(), !late.applies) << "kids mode stays on until an answer says otherwise";
    EXPECT_EQ(dbLocal::This()->sessionPeriod(), late.applies ? 21 : 13);
    EXPECT_EQ(Deduzar::This()->isInitDone(), late.applies);

    // The gate's defaults are no failure of the service; an unusable answer is, once.
    ASSERT_TRUE(StepUntil([] { return Engine::HttpClient::Get().pending() == 0; }));
    auto reports = service.Requests("/report");
    ASSERT_EQ(reports.size(), late.applies ? 0u : 1u);
    if (!late.applies)
        EXPECT_EQ(Field(reports[0], "Details"), "U_SDK: TDeduzar_Scenario: ParseScenario : _SELECT: ???");
}

constexpr const char* kLateReply =
    R"({"G":{"SessionPeriod":21,"K":0},"Q":[{"A":0,"R":[{"U":7,"A":1,"L":-1,"V":1,"S":12,"P":1}]}]})";

INSTANTIATE_TEST_SUITE_P(
    Late, DeduzarGateTest,
    testing::Values(
        LateAnswer{"ReplacesThePendingDefault", kLateReply, true, {Network::_EXCHANGE}, true},
        LateAnswer{
            "ReplacesTheHandedDefault", kLateReply, false, {Network::_ADMOB, Network::_EXCHANGE}, true},
        LateAnswer{"EmptyBeforeTheNetworks", "", true, {Network::_ADMOB}, false},
        LateAnswer{"EmptyAfterTheNetworks", "", false, {Network::_ADMOB}, false},
        LateAnswer{"UnreadableAfterTheNetworks", "{\"Q\":", false, {Network::_ADMOB}, false}),
    [](const testing::TestParamInfo<LateAnswer>& info) { return std::string(info.param.name); });

}  // namespace
