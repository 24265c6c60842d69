// The ad-unit views and the banner strip built from the real view template: registration and staying
// hidden, the strip's kids mode, height and gravity, the click and close of an ad-unit view, and sizes of
// zero from the server or the platform.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "SDK/Ads/BuildConfig.h"
#include "SDK/UMTD.h"
#include "SDK/Views/Base/AButton.h"
#include "SDK/Views/Screens/AdUnits/ViewBanner.h"
#include "SDK/Views/Screens/AdUnits/ViewBannerFon.h"
#include "SDK/Views/Screens/AdUnits/ViewGameTop.h"
#include "SDK/Views/Screens/AdUnits/ViewInterstitial.h"
#include "SDK/Views/Screens/AdUnits/ViewReward.h"
#include "SDK/VuviZaz.h"
#include "Support/ViewsReset.h"

namespace {
using namespace Engine;
using namespace Mirt::SDK::UI;
using Mirt::SDK::Ads::EGravity;
namespace fs = std::filesystem;

// The facade as far as the strip asks it: kids mode and the platform banner's height.
struct AdsFake : Mirt::VuviZaz {
    float height = 0;
    float BannerGetHeight() override { return height; }
};

struct UnitSpy : Mirt::SDK::Platforms::IOnClientAdUnit {
    std::vector<std::string> calls;
    void OnLoaded() override { calls.push_back("loaded"); }
    void OnFailedToLoad(int, std::string) override { calls.push_back("failed"); }
    void OnShowing() override { calls.push_back("showing"); }
    void OnClicked() override { calls.push_back("clicked"); }
    void OnClosed() override { calls.push_back("closed"); }
    void OnDestroy() override { calls.push_back("destroy"); }
    void OnRewarded() override { calls.push_back("rewarded"); }
};

struct IconLoader : Mirt::SDK::Ads::IOnLoaderAdUnit {
    Texture2D* icon = Texture2D::Create(60, 60, std::vector<uint8_t>(60 * 60 * 4, 255));
    std::string GetTitle() const override { return ""; }
    std::string GetDescription() const override { return ""; }
    Texture2D* GetIcon() const override { return icon; }
    Texture2D* GetScreen() const override { return nullptr; }
    Texture2D* GetScreenOnly() const override { return nullptr; }
    const std::vector<uint8_t>* GetVideoClip() const override { return nullptr; }
};

class AdUnitViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdkTesting::ResetViews();
        IViewGameTop::mi_this = nullptr;
        IViewGameTopPause::mi_bar = nullptr;
        IViewBannerFon::mi_this = nullptr;
        IViewBanner::mi_this = nullptr;
        IViewInterstitial::mi_this = nullptr;
        IViewReward::mi_this = nullptr;
        AdUnitViewSettings::Reset();
        GameObject::Create("Dispatcher")->AddComponent<Mirt::UMTD>();
        urlLog = fs::temp_directory_path() / ("salon-adviews-urls-" + std::to_string(::getpid()));
        fs::remove(urlLog);
        setenv("SALON_URL_LOG", urlLog.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SALON_URL_LOG");
        fs::remove(urlLog);
        if (Mirt::VuviZaz::mi_this == &ads) Mirt::VuviZaz::mi_this = nullptr;
        if (Mirt::VuviZaz::mi_thisGet == &ads) Mirt::VuviZaz::mi_thisGet = nullptr;
        AdUnitViewSettings::Reset();
        Runtime::ResetForTest();
    }
    // The facade before the views, as in a run.
    void UseAds(bool kidsMode, float bannerHeight) {
        ads.SetKidsMode(kidsMode);
        ads.height = bannerHeight;
        Mirt::VuviZaz::mi_this = &ads;
        Mirt::VuviZaz::mi_thisGet = &ads;
    }
    void Create() {
        Screen::SetSize(1280, 720);
        MirtViews::Create({});
        Frame();
        Frame();  // the first orientation report lays the views out
        Frame();  // the banner view's layout step
        views = dynamic_cast<MirtViews*>(MirtViews::This());
        strip = ViewBannerFon::This();
        host = dynamic_cast<ViewsFullScreens*>(ViewsFullScreens::This());
        ASSERT_TRUE(views && strip && host);
    }
    static void Frame() { Runtime::Step(1.0f / 60); }
    float StripHeight() const { return strip->mh_spRenFon->size.y; }
    std::string OpenedUrls() const {
        std::ifstream in(urlLog);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    AdsFake ads;
    MirtViews* views = nullptr;
    ViewBannerFon* strip = nullptr;
    ViewsFullScreens* host = nullptr;
    fs::path urlLog;
};

TEST_F(AdUnitViewsTest, EveryViewRegistersAndStaysHidden) {
    UseAds(false, 0);
    ASSERT_NO_FATAL_FAILURE(Create());
    auto* banner = dynamic_cast<ViewBanner*>(IViewBanner::mi_this);
    auto* interstitial = dynamic_cast<ViewInterstitial*>(IViewInterstitial::mi_this);
    auto* reward = dynamic_cast<ViewReward*>(IViewReward::mi_this);
    auto* top = dynamic_cast<ViewGameTop*>(IViewGameTop::mi_this);
    ASSERT_TRUE(banner && interstitial && reward && top);
    EXPECT_EQ(views->mc_ViewBanner, banner);
    EXPECT_EQ(views->mc_ViewGameTop, top);
    EXPECT_EQ(views->mc_ViewBannerFon, strip);
    EXPECT_EQ(host->mc_viewInterstitial, interstitial);
    EXPECT_EQ(host->mc_viewReward, reward);
    for (const Component* view : std::vector<const Component*>{banner, interstitial, reward, top})
        EXPECT_FALSE(view->gameObject()->activeSelf()) << view->gameObject()->path();

    // A show from their loaders remembers the unit and puts nothing on screen.
    IconLoader loader;
    UnitSpy unit;
    banner->Show(&loader, &unit, "b");
    interstitial->Show(&loader, &unit, "i", 5);
    Frame();
    EXPECT_FALSE(banner->gameObject()->activeSelf());
    EXPECT_FALSE(interstitial->gameObject()->activeSelf());
    EXPECT_EQ(banner->mi_onClientAdUnit, &unit);
    banner->Destroy();
    EXPECT_EQ(banner->mi_onLoaderAdUnit, nullptr);
}

struct StripCase {
    const char* name;
    bool kidsMode;
    float bannerHeight;
    bool on;
};

class StripTest : public AdUnitViewsTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(StripTest, TheStripIsAsTallAsTheBannerAndOffInKidsMode) {
    const StripCase& c = GetParam();
    UseAds(c.kidsMode, c.bannerHeight);
    ASSERT_NO_FATAL_FAILURE(Create());
    EXPECT_EQ(strip->gameObject()->activeSelf(), c.on);
    strip->SetActive(true);
    EXPECT_EQ(strip->gameObject()->activeSelf(), c.on) << "kids mode keeps it off";

    // Sized on the orientation change by the banner view: the full screen width, twice the height.
    const float width = -2 * views->xLeft();
    EXPECT_NEAR(strip->mh_spRenFon->size.x, width, 1e-4);
    EXPECT_NEAR(StripHeight(), 2 * c.bannerHeight, 1e-6);
    EXPECT_NEAR(strip->mh_collider->offset.y, c.bannerHeight, 1e-6);
    EXPECT_NEAR(strip->collider_2D()->size.y, 2 * c.bannerHeight, 1e-6);
    EXPECT_NEAR(strip->collider_3D()->size.x, width, 1e-4);
    // The blockers cover the strip where the view camera sees it, not a band of the game's world.
    const Vector3 strip0 = strip->transform()->position();
    for (const Component* blocker :
         std::vector<const Component*>{strip->collider_2D(), strip->collider_3D()}) {
        const Vector3 at = blocker->transform()->position();
        EXPECT_NEAR(at.x, strip0.x, 1e-5);
        EXPECT_NEAR(at.y, strip0.y + c.bannerHeight, 1e-5) << "centred on the strip";
    }
    EXPECT_EQ(strip->transform()->localPosition().y, -1) << "the facade's gravity is the bottom";
}

INSTANTIATE_TEST_SUITE_P(Strips, StripTest,
                         ::testing::Values(StripCase{"KidsMode", true, 0.1f, false},
                                           StripCase{"BannersNotUsed", false, 0, true},
                                           StripCase{"Banner", false, 0.12f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdUnitViewsTest, TheStripsGravityPutsItAtTheTopOrTheBottomEdge) {
    UseAds(false, 0.15f);
    ASSERT_NO_FATAL_FAILURE(Create());
    ASSERT_NEAR(StripHeight(), 0.3f, 1e-6);
    const struct {
        EGravity gravity;
        float y;
    } cases[] = {
        {EGravity::TOP, 0.7f},          {EGravity::BOTTOM_LEFT, -1}, {EGravity::TOP_RIGHT, 0.7f},
        {EGravity::BOTTOM, -1},         {EGravity::TOP_LEFT, 0.7f},  {EGravity::BOTTOM_RIGHT, -1},
        {static_cast<EGravity>(6), -1}, {EGravity::TOP, 0.7f},       {static_cast<EGravity>(9), 0.7f}};
    for (const auto& c : cases) {
        strip->SetGravity(c.gravity);
        EXPECT_NEAR(strip->transform()->localPosition().y, c.y, 1e-5) << static_cast<int>(c.gravity);
    }
}

TEST_F(AdUnitViewsTest, TheStripsColourChangesOnTheDispatcher) {
    UseAds(false, 0.1f);
    ASSERT_NO_FATAL_FAILURE(Create());
    const Color red{1, 0, 0, 1};
    strip->SetColor(red);
    EXPECT_NE(strip->mh_spRenFon->color, red);
    Frame();
    EXPECT_EQ(strip->mh_spRenFon->color, red);
}

TEST_F(AdUnitViewsTest, SizesOfZeroFromTheServerOrThePlatformGiveFiniteSprites) {
    const struct {
        float pixels, height, ppu;
    } cases[] = {{50, 0.25f, 200}, {0, 0.25f, 4}, {50, 0, 50}, {0, 0, 1}, {-3, -1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ViewAdUnits::PixelsPerUnit(c.pixels, c.height), c.ppu) << c.pixels << " / " << c.height;

    // Through the banner view: banners not used (height 0) and an init reply of zeros.
    UseAds(false, 0);
    AdUnitViewSettings::Set(0, 0, 0, 0, 0);
    ASSERT_NO_FATAL_FAILURE(Create());
    auto* banner = dynamic_cast<ViewBanner*>(IViewBanner::mi_this);
    IconLoader loader;
    UnitSpy unit;
    banner->Show(&loader, &unit, "");
    ASSERT_TRUE(banner->SetSprites());
    const Sprite* icon = banner->mh_spRenIcon->sprite;
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(std::isfinite(icon->size().x) && icon->size().x > 0) << icon->size().x;
}

TEST_F(AdUnitViewsTest, ARedirectOpensTheClickBaseAndPathAndWithoutAPathDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(Create());
    auto* reward = dynamic_cast<ViewReward*>(IViewReward::mi_this);
    ASSERT_NE(reward, nullptr);
    auto* button = GameObject::Create("Redirect")->AddComponent<AButton>();
    button->me_button = EButton::_REDIRECT;
    IconLoader loader;
    UnitSpy unit;

    reward->ViewAdUnits::Show(&loader, &unit, "");
    reward->OnClick(button);
    EXPECT_TRUE(unit.calls.empty()) << "not even the click report";
    EXPECT_EQ(OpenedUrls(), "");

    ViewAdUnits::SetUrlDomins("");
    EXPECT_EQ(ViewAdUnits::domenUrlClick(), Mirt::SDK::Ads::BuildConfig::_URL_CLICK()) << "the built-in base";
    ViewAdUnits::SetUrlDomins("https://click.example.org/");
    reward->ViewAdUnits::Show(&loader, &unit, "go/starhop");
    reward->OnClick(button);
    EXPECT_EQ(unit.calls, std::vector<std::string>{"clicked"});
    EXPECT_EQ(OpenedUrls(), "https://click.example.org/go/starhop\n");
}

TEST_F(AdUnitViewsTest, TheRewardShowReportsTheShowingAndItsCloseHandsTheUnitBack) {
    ASSERT_NO_FATAL_FAILURE(Create());
    auto* reward = dynamic_cast<ViewReward*>(IViewReward::mi_this);
    IconLoader loader;
    UnitSpy unit;
    reward->Show(&loader, &unit, "r", 10);
    EXPECT_EQ(unit.calls, std::vector<std::string>{"showing"});
    EXPECT_TRUE(host->mh_collider_2D->enabled());
    EXPECT_FALSE(host->mh_spRenBackground->gameObject()->activeSelf()) << "without dimming";
    EXPECT_FALSE(reward->gameObject()->activeSelf()) << "nothing of its own on screen";
    EXPECT_FALSE(reward->SetSprites());

    auto* closed = GameObject::Create("Closed")->AddComponent<AButton>();
    closed->me_button = EButton::_CLOSED;
    reward->OnClick(closed);
    EXPECT_EQ(unit.calls, (std::vector<std::string>{"showing", "closed", "destroy"}));
    EXPECT_EQ(reward->mi_onClientAdUnit, nullptr);
    EXPECT_FALSE(host->mh_collider_2D->enabled());
}

}  // namespace
