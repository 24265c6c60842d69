// The own loaders behind the own networks' ad units: which images they download from the image base, the
// error codes of missing paths and failed downloads, and what reaches the ad views.
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "SDK/Ads/Units/ExampleBanner.h"
#include "SDK/Ads/Units/ExampleGameTop.h"
#include "SDK/Ads/Units/ExampleInterstitial.h"
#include "SDK/Ads/Units/ExampleReward.h"
#include "SDK/Ads/Units/LoaderBanner.h"
#include "SDK/Ads/Units/LoaderGameTop.h"
#include "SDK/Ads/Units/LoaderInterstitial.h"
#include "SDK/Ads/Units/LoaderReward.h"
#include "SDK/Views/Screens/AdUnits/AdUnitViews.h"
#include "Support/AdFakes.h"

namespace {
using namespace AdTesting;
using N = EAdNetworkType::E;
using T = EAdUnitType::E;
using S = EAdUnitStatus;
using Strings = std::vector<std::string>;
constexpr const char* kBase = "https://img.test/";

class LoadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Clock::Install();
        LoaderAdUnit::ResetUrlDomins();
        LoaderAdUnit::SetUrlDomins(kBase, "");
    }
    void TearDown() override {
        Clock::Uninstall();
        LoaderAdUnit::ResetUrlDomins();
        Mirt::SDK::UI::IViewGameTop::mi_this = nullptr;
    }
    // Real loaders over the recorded downloads.
    AdUnitServices Services() {
        return {[this](T type, N, IOnClientAdUnit* unit, EGravity) -> std::unique_ptr<IClientAdUnit> {
                    switch (type) {
                        case T::_BANNER:
                            return std::make_unique<LoaderBanner>(unit, &textures);
                        case T::_INTERSTITIAL:
                            return std::make_unique<LoaderInterstitial>(unit, &textures);
                        case T::_REWARD:
                            return std::make_unique<LoaderReward>(unit, &textures);
                        default:
                            return std::make_unique<LoaderGameTop>(unit, &textures);
                    }
                },
                &events};
    }
    std::unique_ptr<ExampleAdUnit> Make(T type) {
        IAdUnitScenario* plain = static_cast<IRewardUnitScenario*>(&scenario);
        switch (type) {
            case T::_BANNER:
                return std::make_unique<ExampleBanner>(N::_CROSS_PROMOTION, AdUnitIds{}, plain, Services(),
                                                       EGravity::BOTTOM);
            case T::_INTERSTITIAL:
                return std::make_unique<ExampleInterstitial>(N::_CROSS_PROMOTION, AdUnitIds{}, plain,
                                                             Services());
            case T::_REWARD:
                return std::make_unique<ExampleReward>(N::_CROSS_PROMOTION, AdUnitIds{}, &scenario,
                                                       Services());
            default:
                return std::make_unique<ExampleGameTop>(N::_GAME_OFFERS, &scenario, Services());
        }
    }

    FakeTextures textures;
    FakeEvents events;
    FakeScenario scenario;
};

TEST_F(LoadersTest, DownloadsAndErrorCodesByKindAndCreative) {
    const std::string icon = std::string(kBase) + "icon.png", screen = std::string(kBase) + "screen.png";
    struct Case {
        const char* what;
        T type;
        std::string iconPath, screenPath;
        std::vector<bool> answers;
        Strings downloads;
        S status;
        Strings sent;
        Strings calls;
    } cases[] = {
        {"banner without icon and screen",
         T::_BANNER,
         "",
         "",
         {},
         {},
         S::_NULL,
         {"failed 0 Banner 2 ad 100"},
         {"failed", "next"}},
        {"standard banner",
         T::_BANNER,
         "icon.png",
         "screen.png",
         {true, true},
         {icon, screen},
         S::_READY,
         {},
         {}},
        {"image-only banner", T::_BANNER, "", "screen.png", {true}, {screen}, S::_READY, {}, {}},
        {"image-only banner, screen fails",
         T::_BANNER,
         "",
         "screen.png",
         {false},
         {screen},
         S::_NULL,
         {"failed 0 Banner 2 ad 103"},
         {"failed", "next"}},
        {"interstitial without icon",
         T::_INTERSTITIAL,
         "",
         "screen.png",
         {},
         {},
         S::_FAILED,
         {"failed 0 Interstitial 2 ad 100"},
         {"failed", "next"}},
        {"interstitial, icon fails",
         T::_INTERSTITIAL,
         "icon.png",
         "screen.png",
         {false},
         {icon},
         S::_FAILED,
         {"failed 0 Interstitial 2 ad 111"},
         {"failed", "next"}},
        {"interstitial, screen fails after the icon",
         T::_INTERSTITIAL,
         "icon.png",
         "screen.png",
         {true, false},
         {icon, screen},
         S::_FAILED,
         {"failed 0 Interstitial 2 ad 112"},
         {"failed", "next"}},
        {"reward is reported loaded after its images",
         T::_REWARD,
         "icon.png",
         "screen.png",
         {true, true},
         {icon, screen},
         S::_READY,
         {"loaded 0 Reward 2 ad"},
         {}},
        {"game top without icon",
         T::_GAME_TOP,
         "",
         "screen.png",
         {},
         {},
         S::_NULL,
         {"failed 9 gametop 0  1001"},
         {}},
        {"game top icon fails: the bar stays empty",
         T::_GAME_TOP,
         "icon.png",
         "",
         {false},
         {icon},
         S::_NULL,
         {"failed 9 gametop 0  1010"},
         {}},
        {"game top loads its icon only",
         T::_GAME_TOP,
         "icon.png",
         "screen.png",
         {true},
         {icon},
         S::_READY,
         {},
         {"loaded"}},
    };
    for (const Case& c : cases) {
        textures = FakeTextures();
        events.sent.clear();
        scenario.calls.clear();
        std::unique_ptr<ExampleAdUnit> unit = Make(c.type);
        RuleCrossData creative = Creative("ad", c.iconPath, c.screenPath);
        unit->Load(2, 4, &creative);
        for (bool ok : c.answers)
            ASSERT_TRUE(textures.Answer(ok)) << c.what;
        EXPECT_TRUE(textures.pending.empty()) << c.what << ": no further download";
        EXPECT_EQ(textures.asked, c.downloads) << c.what;
        EXPECT_EQ(unit->eAdUnitStatus(), c.status) << c.what;
        EXPECT_EQ(events.sent, c.sent) << c.what;
        EXPECT_EQ(scenario.calls, c.calls) << c.what;
    }
}

TEST_F(LoadersTest, ADownloadAnsweringAfterANewerLoadOrADestroyIsDropped) {
    std::unique_ptr<ExampleAdUnit> unit = Make(T::_INTERSTITIAL);
    RuleCrossData first = Creative("a1", "one.png", "s1.png"), second = Creative("a2", "two.png", "s2.png");
    unit->Load(2, 1, &first);
    unit->OnFailedToLoad(3, "");  // the scenario moved on; the unit takes the next rule
    events.sent.clear();
    unit->Load(2, 2, &second);
    ASSERT_TRUE(textures.Answer(false)) << "the first creative's icon";
    EXPECT_TRUE(events.sent.empty()) << "a stale answer is not the current load's failure";
    ASSERT_TRUE(textures.Answer(true));
    EXPECT_EQ(textures.asked.back(), std::string(kBase) + "s2.png");

    auto* loader = static_cast<LoaderInterstitial*>(unit->clientAdUnit());
    loader->Destroy();
    EXPECT_EQ(loader->GetIcon(), nullptr);
    ASSERT_TRUE(textures.Answer(true));
    EXPECT_EQ(unit->eAdUnitStatus(), S::_LOADING) << "the screen of a destroyed load is dropped";
}

struct FakeGameTopView : Mirt::SDK::UI::IViewGameTop {
    std::vector<std::string> calls;
    IOnLoaderAdUnit* loader = nullptr;
    bool isShowing() const override { return false; }
    void SetGravity(EGravity) override {}
    void Show(IOnLoaderAdUnit* l, IOnClientAdUnit*, std::string urlClick) override {
        loader = l;
        calls.push_back("show " + urlClick);
    }
    void Hide() override { calls.push_back("hide"); }
    void SetPause(bool) override {}
};

TEST_F(LoadersTest, TheGameTopBarGetsTheLoadedIconAndTheFirstShowIsReportedOnce) {
    std::unique_ptr<ExampleAdUnit> unit = Make(T::_GAME_TOP);
    RuleCrossData creative = Creative("g5", "farm.png", "", "store/farm");
    unit->Load(0, 0, &creative);
    ASSERT_TRUE(textures.Answer(true));
    ASSERT_EQ(unit->eAdUnitStatus(), S::_READY);

    // No bar registered: nothing shown, nothing reported, said once.
    ::testing::internal::CaptureStderr();
    unit->Show(0);
    unit->Show(0);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(events.sent.empty());
    const size_t first = log.find("no game-top view");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("no game-top view", first + 1), std::string::npos) << log;

    FakeGameTopView view;
    Mirt::SDK::UI::IViewGameTop::mi_this = &view;
    unit->Show(0);
    unit->Show(0);
    unit->Hide();
    EXPECT_EQ(view.calls, (Strings{"show store/farm", "show store/farm", "hide"}));
    ASSERT_NE(view.loader, nullptr);
    EXPECT_NE(view.loader->GetIcon(), nullptr);
    EXPECT_EQ(view.loader->GetTitle(), "Title");
    EXPECT_EQ(view.loader->GetScreenOnly(), nullptr);
    EXPECT_EQ(events.sent, (Strings{"showing 9 gametop 0 0 "}));
}

}  // namespace
