// The ads facade forwarding to the scenario kinds, the banner strip and the game-top view, and answering at
// once where the type is not used or its scenario does not exist; the content rating's range; the
// full-screen host pausing the banner scenario.
#include <gtest/gtest.h>

#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "SDK/Ads/Scenario/IScenarioKinds.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"
#include "SDK/Views/ViewsFullScreens.h"
#include "SDK/VuviZaz.h"

namespace {
using Mirt::VuviZaz;
using Mirt::SDK::Ads::EAdUnitStatus;
using Mirt::SDK::Ads::EGravity;
using Strings = std::vector<std::string>;
namespace Ads = Mirt::SDK::Ads;
namespace UI = Mirt::SDK::UI;

// Every receiver of the facade, writing what it was asked into one log.
struct Receivers : Ads::IScenarioBanner,
                   Ads::IScenarioReward,
                   Ads::IScenarioGameTop,
                   UI::IViewBannerFon,
                   UI::IViewGameTop {
    Strings log;
    void SetPause(bool p) override { log.push_back(p ? "banner pause" : "banner resume"); }
    void Hide() override { log.push_back("hide"); }
    void SetGravity() override { log.push_back("banner gravity"); }
    int RewardGetTimeToShowing() const override { return 12; }
    EAdUnitStatus IsReady() const override { return EAdUnitStatus::_READY; }
    void Show(Mirt::DL_OnRewardFinished, bool ignore, std::string key, std::string value) override {
        log.push_back("reward " + key + "=" + value + (ignore ? " ignore" : ""));
    }
    void Show(Mirt::DL_OnBeforeShowing, Mirt::DL_OnDone) override { log.push_back("game top show"); }
    void SetActive(bool a) override { log.push_back(a ? "strip on" : "strip off"); }
    void SetColor(Engine::Color c) override { log.push_back("strip colour " + std::to_string(c.r)); }
    bool isShowing() const override { return false; }
    void SetGravity(EGravity g) override {
        log.push_back("bar gravity " + std::to_string(static_cast<int>(g)));
    }
    void Show(Ads::IOnLoaderAdUnit*, Mirt::SDK::Platforms::IOnClientAdUnit*, std::string) override {}
};

class VuviZazForwardingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Ads::IScenarioBanner::mi_this = &receivers;
        Ads::IScenarioReward::mi_this = &receivers;
        Ads::IScenarioGameTop::mi_this = &receivers;
        UI::IViewBannerFon::mi_this = &receivers;
        UI::IViewGameTop::mi_this = &receivers;
        ads.Init();
    }
    void TearDown() override {
        Ads::IScenarioBanner::mi_this = nullptr;
        Ads::IScenarioReward::mi_this = nullptr;
        Ads::IScenarioGameTop::mi_this = nullptr;
        UI::IViewBannerFon::mi_this = nullptr;
        UI::IViewGameTop::mi_this = nullptr;
    }
    void Use(bool on) {
        ads.m_bannerIsUse = ads.m_interstitialIsUse = ads.m_rewardIsUse = ads.m_gameTopIsUse = on;
    }
    Receivers receivers;
    VuviZaz ads;
};

TEST_F(VuviZazForwardingTest, UsedTypesForwardAndUnusedOnesAnswerAtOnce) {
    Strings answers;
    auto reward = [&](bool ok, std::string key, std::string value) {
        answers.push_back((ok ? "yes " : "no ") + key + "=" + value);
    };
    struct Case {
        const char* what;
        std::function<void()> call;
        Strings used, unused;  // what the receivers heard, and the immediate answers, per switch state
        Strings usedAnswers, unusedAnswers;
    } cases[] = {
        {"BannerShow", [&] { ads.BannerShow(); }, {"strip off"}, {}, {}, {}},
        {"BannerHide", [&] { ads.BannerHide(); }, {"hide"}, {}, {}, {}},
        {"BannerSetGravity", [&] { ads.BannerSetGravity(EGravity::TOP); }, {"banner gravity"}, {}, {}, {}},
        {"BannerFonColor",
         [&] {
             ads.BannerFonColor({0.5f, 0, 0, 1});
         },
         {"strip colour 0.500000"},
         {"strip colour 0.500000"},
         {},
         {}},
        {"RewardShow", [&] { ads.RewardShow(reward, "coins", "5"); }, {}, {}, {"no coins=5"}, {"no coins=5"}},
        {"RewardShowIgnore",
         [&] { ads.RewardShowIgnore(reward, "hat", "1"); },
         {"reward hat=1 ignore"},
         {},
         {},
         {"no hat=1"}},
        {"GameTopShow",
         [&] { ads.GameTopShow(nullptr, [&] { answers.push_back("finished"); }); },
         {"game top show"},
         {},
         {},
         {"finished"}},
        {"GameTopHide", [&] { ads.GameTopHide(); }, {"hide"}, {}, {}, {}},
        {"GameTopSetGravity",
         [&] { ads.GameTopSetGravity(EGravity::TOP_LEFT); },
         {"bar gravity 2"},
         {},
         {},
         {}},
    };
    for (Case& c : cases)
        for (bool on : {true, false}) {
            Use(on);
            receivers.log.clear();
            answers.clear();
            c.call();
            EXPECT_EQ(receivers.log, on ? c.used : c.unused) << c.what << (on ? " used" : " not used");
            EXPECT_EQ(answers, on ? c.usedAnswers : c.unusedAnswers)
                << c.what << (on ? " used" : " not used");
        }
    EXPECT_EQ(ads.eBannerGravity(), EGravity::TOP) << "stored whether used or not";
    EXPECT_EQ(ads.backgroungColor().r, 0.5f);

    Use(true);
    EXPECT_EQ(ads.RewardGetTimeToShowing(), 12);
    EXPECT_EQ(ads.RewardIsReady(), EAdUnitStatus::_READY);
    EXPECT_NE(ads.IsInterstitialReady(), EAdUnitStatus::_READY);
    Use(false);
    EXPECT_EQ(ads.RewardGetTimeToShowing(), 99);
    EXPECT_EQ(ads.RewardIsReady(), EAdUnitStatus::_NOT_USED);
    EXPECT_EQ(ads.IsInterstitialReady(), EAdUnitStatus::_NOT_USED);
}

TEST_F(VuviZazForwardingTest, WithoutItsScenarioAUsedTypeStillAnswersAtOnce) {
    Ads::IScenarioReward::mi_this = nullptr;
    Ads::IScenarioGameTop::mi_this = nullptr;
    Use(true);
    Strings answers;
    ads.GameTopShow([&](bool) { answers.push_back("before"); }, [&] { answers.push_back("finished"); });
    ads.RewardShowIgnore(
        [&](bool ok, std::string k, std::string) { answers.push_back((ok ? "yes " : "no ") + k); }, "hat",
        "1");
    EXPECT_EQ(answers, (Strings{"finished", "no hat"}));
    EXPECT_EQ(ads.RewardGetTimeToShowing(), 99);
}

TEST_F(VuviZazForwardingTest, ContentRatingTakesZeroToTwoAndKeepsTheRatingOtherwise) {
    struct Case {
        int given;
        Mirt::EContentRating after;
    } cases[] = {{1, Mirt::EContentRating::_TEEN},     {3, Mirt::EContentRating::_TEEN},
                 {-1, Mirt::EContentRating::_TEEN},    {2, Mirt::EContentRating::_ADULT},
                 {0, Mirt::EContentRating::_CHILDREN}, {99, Mirt::EContentRating::_CHILDREN}};
    for (const Case& c : cases) {
        ads.SetContentRating(c.given);
        EXPECT_EQ(ads.eContentRating(), c.after) << c.given;
    }
    ::testing::internal::CaptureStderr();
    ads.SetContentRating(7);
    ads.SetContentRating(7);
    const std::string log = ::testing::internal::GetCapturedStderr();
    const size_t first = log.find("content rating 7");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("content rating 7", first + 1), std::string::npos) << "said once: " << log;
}

TEST_F(VuviZazForwardingTest, TheFullScreenHostPausesTheBannerWhileAScreenIsOpen) {
    Engine::Runtime::ResetForTest();
    ASSERT_TRUE(Engine::Runtime::Start(Engine::RuntimeSettings{}));
    auto* host = Engine::GameObject::Create("host")->AddComponent<UI::ViewsFullScreens>();
    receivers.log.clear();
    host->Activated(false);
    host->Deactivated();
    host->Activated(true, 0.5f);
    EXPECT_EQ(receivers.log, (Strings{"banner pause", "banner resume", "banner pause"}));
    Engine::Runtime::ResetForTest();
}

}  // namespace
