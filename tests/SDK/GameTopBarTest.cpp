// The game-top bar built from the real view template, headless with a fixed frame time: the opening and
// closing on the mask, the corner the gravity gives in both orientations, taps at screen points through the
// view camera, the pause of the service screens, the title from the locale table and the click that opens
// the game list behind the full-screen host. The bar's backgrounds are textures made here, the size the
// art gives them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteMask.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/UMTD.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/Screens/AdUnits/ViewGameTop.h"
#include "Support/ViewsReset.h"

namespace {
using namespace Engine;
using namespace Mirt::SDK::UI;
using Mirt::SDK::Ads::EGravity;
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
// 3.4 of the mask's height per second: the 18th frame of 1/60 s reaches full height.
constexpr int kOpeningFrames = 18;

Texture2D* Square(int pixels) {
    return Texture2D::Create(pixels, pixels,
                             std::vector<uint8_t>(static_cast<size_t>(pixels * pixels * 4), 255));
}

// The promoted game as its loader holds it: the icon only.
struct IconLoader : Mirt::SDK::Ads::IOnLoaderAdUnit {
    Texture2D* icon = nullptr;
    std::string GetTitle() const override { return "Bee Bakery"; }
    std::string GetDescription() const override { return ""; }
    Texture2D* GetIcon() const override { return icon; }
    Texture2D* GetScreen() const override { return nullptr; }
    Texture2D* GetScreenOnly() const override { return nullptr; }
    const std::vector<uint8_t>* GetVideoClip() const override { return nullptr; }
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

// Stands in for the game list: records what the bar asks and keeps the callbacks for the test to run.
struct ListSpy : IViewGameList {
    std::vector<std::string> calls;
    Mirt::DL_OnDone onPause, onFinish;
    void Init() override { calls.push_back("Init"); }
    void SetLanguage() override { calls.push_back("SetLanguage"); }
    void SetPortrait() override { calls.push_back("SetPortrait"); }
    void SetLandscape() override { calls.push_back("SetLandscape"); }
    void Show(Mirt::DL_OnDone pause, Mirt::DL_OnDone finish) override {
        calls.push_back("Show");
        onPause = std::move(pause);
        onFinish = std::move(finish);
    }
    void LoaderTextures() override {}
};

class GameTopBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdkTesting::ResetViews();
        IViewGameTop::mi_this = nullptr;
        IViewGameTopPause::mi_bar = nullptr;
        IViewBannerFon::mi_this = nullptr;
        IViewBanner::mi_this = nullptr;
        IViewInterstitial::mi_this = nullptr;
        IViewReward::mi_this = nullptr;
        GameObject::Create("Dispatcher")->AddComponent<Mirt::UMTD>();
        urlLog = fs::temp_directory_path() / ("salon-gametop-urls-" + std::to_string(::getpid()));
        fs::remove(urlLog);
        setenv("SALON_URL_LOG", urlLog.c_str(), 1);
        loader.icon = Square(108);
    }
    void TearDown() override {
        unsetenv("SALON_URL_LOG");
        fs::remove(urlLog);
        IViewGameTop::mi_this = nullptr;
        IViewGameTopPause::mi_bar = nullptr;
        Runtime::ResetForTest();
    }

    // The view root from the real template, with the bar's backgrounds in place, laid out for the screen.
    void Create(int width, int height) {
        Screen::SetSize(width, height);
        GameObject* original = Resources::LoadTemplate(MirtViews::_TEMPLATE_PATH);
        ASSERT_NE(original, nullptr);
        auto* top = original->transform()->Find("ViewGameTop")->gameObject()->GetComponent<ViewGameTop>();
        ASSERT_NE(top, nullptr);
        top->m_spriteBgPortrait = Sprite::Create(Square(184), {0, 0, 184, 184}, {0.5f, 0}, 540);
        top->m_spriteBgLandscape = Sprite::Create(Square(324), {0, 0, 324, 324}, {0.5f, 0}, 540);
        MirtViews::Create({});
        Frame();
        Frame();  // the first orientation report lays the views out
        views = dynamic_cast<MirtViews*>(MirtViews::This());
        bar = dynamic_cast<ViewGameTop*>(IViewGameTop::mi_this);
        host = dynamic_cast<ViewsFullScreens*>(ViewsFullScreens::This());
        ASSERT_TRUE(views && bar && host);
        ASSERT_EQ(IViewGameTopPause::mi_bar, bar) << "the service screens' pause reaches the bar";
    }
    // The platform reports a turn; the views follow on the dispatcher.
    void Turn(bool portrait) {
        Screen::SetSize(portrait ? 720 : 1280, portrait ? 1280 : 720);
        views->ChangeOrientation(portrait ? MirtViews::_PORTRAIT : MirtViews::_LANDSCAPE_LEFT);
        Frame();
        ASSERT_EQ(MirtViews::isScreenPortrait(), portrait);
    }

    static void Frame() { Runtime::Step(kFrame); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Show from the loader; the visible part runs on the dispatcher in the next frame.
    void Show(const std::string& urlClick = "games/bee-bakery") {
        bar->Show(&loader, &unit, urlClick);
        Frame();
    }

    bool Active() const { return bar->gameObject()->activeSelf(); }
    bool TitleOn() const { return bar->mh_textTitle->gameObject()->activeSelf(); }
    bool TapOn() const { return bar->mh_coll2DRedirect->enabled(); }
    float MaskHeight() const { return bar->mh_mask->localScale().y; }
    bool FullyOpen() const { return Active() && TitleOn() && TapOn() && MaskHeight() == 1; }
    Vector3 BgLocal() const { return bar->mh_spRenBg->transform()->localPosition(); }
    float BgWidth() const { return bar->mh_spRenBg->sprite->size().x; }

    // Press on one frame, release on the next, at the middle of the bar's tap area; then the press runs.
    void TapBar() {
        const BoxCollider2D* box = bar->mh_coll2DRedirect;
        const Vector3 p = box->transform()->position();
        const Vector3 s =
            views->camera()->WorldToScreenPoint({p.x + box->offset.x, p.y + box->offset.y, p.z});
        Input::FeedPointer(true, {s.x, s.y});
        Frame();
        Input::FeedPointer(false, {s.x, s.y});
        Frames(20);
    }
    std::string OpenedUrls() const {
        std::ifstream in(urlLog);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    IconLoader loader;
    UnitSpy unit;
    ListSpy list;
    MirtViews* views = nullptr;
    ViewGameTop* bar = nullptr;
    ViewsFullScreens* host = nullptr;
    fs::path urlLog;
};

struct CornerCase {
    const char* name;
    bool portrait;
    EGravity gravity;
    float bgWidth, iconY, titleY;
    int titleFont;
};

class GameTopBarCornerTest : public GameTopBarTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(GameTopBarCornerTest, OpensInTheGravitysCornerWithTitleAndTapAreaOnlyAtTheEnd) {
    const CornerCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    if (c.portrait) ASSERT_NO_FATAL_FAILURE(Turn(true));
    bar->SetGravity(c.gravity);
    Show();
    ASSERT_TRUE(Active());
    EXPECT_TRUE(bar->isShowing());

    // Opening: the mask grows from the bottom, the title and the tap area wait for the end.
    float last = MaskHeight();
    EXPECT_EQ(last, 0);
    int frames = 0;
    while (!TapOn() && frames < 100) {
        EXPECT_FALSE(TitleOn()) << "frame " << frames;
        Frame();
        ++frames;
        EXPECT_GT(MaskHeight(), last);
        last = MaskHeight();
    }
    EXPECT_EQ(frames, kOpeningFrames) << "about 0.29 s at 3.4 per second";
    EXPECT_TRUE(FullyOpen());

    // The corner: on the screen's bottom edge, w / 2.233 of its width in from the side.
    const float xLeft = views->xLeft();
    EXPECT_NEAR(BgWidth(), c.bgWidth, 1e-3);
    const float inset = BgWidth() / 2.233f;
    const float x = c.gravity == EGravity::BOTTOM_LEFT ? xLeft + inset : -xLeft - inset;
    EXPECT_NEAR(BgLocal().x, x, 1e-4);
    EXPECT_EQ(BgLocal().y, -1);
    EXPECT_NEAR(bar->mh_spRenIcon->transform()->localPosition().y, c.iconY, 1e-6);
    EXPECT_NEAR(bar->mh_textTitle->transform()->localPosition().y, c.titleY, 1e-6);
    EXPECT_EQ(bar->mh_textTitle->fontSize, c.titleFont);
    // The tap area is the background, standing on the bar's bottom edge; the mask has its shape.
    EXPECT_NEAR(bar->mh_coll2DRedirect->size.x, BgWidth(), 1e-4);
    EXPECT_NEAR(bar->mh_coll2DRedirect->offset.y, BgWidth() / 2, 1e-4);
    EXPECT_EQ(bar->mh_mask->gameObject()->GetComponent<SpriteMask>()->sprite, bar->mh_spRenBg->sprite);
    // The icon: 108 px at 600 (portrait) or 330 (landscape) pixels per unit, standing on its bottom.
    ASSERT_NE(bar->mh_spRenIcon->sprite, nullptr);
    EXPECT_NEAR(bar->mh_spRenIcon->sprite->size().y, 108.0f / (c.portrait ? 600 : 330), 1e-4);
    EXPECT_EQ(bar->mh_spRenIcon->sprite->pivot(), Vector2(0.5f, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Corners, GameTopBarCornerTest,
    ::testing::Values(CornerCase{"LandscapeRight", false, EGravity::BOTTOM_RIGHT, 0.6f, 0.05f, 0.366f, 28},
                      CornerCase{"LandscapeLeft", false, EGravity::BOTTOM_LEFT, 0.6f, 0.05f, 0.366f, 28},
                      CornerCase{"PortraitRight", true, EGravity::BOTTOM_RIGHT, 0.34f, 0.03f, 0.2f, 14},
                      CornerCase{"PortraitLeft", true, EGravity::BOTTOM_LEFT, 0.34f, 0.03f, 0.2f, 14}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTopBarTest, TheOrientationSwitchMovesAnOpenBarToTheNewCorner) {
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    Show();
    Frames(kOpeningFrames);
    ASSERT_TRUE(FullyOpen());
    ASSERT_NO_FATAL_FAILURE(Turn(true));
    EXPECT_NEAR(BgLocal().x, -views->xLeft() - BgWidth() / 2.233f, 1e-4)
        << "the default corner, bottom right";
    EXPECT_NEAR(BgWidth(), 0.34f, 1e-3);
    EXPECT_NEAR(bar->mh_spRenIcon->sprite->size().y, 0.18f, 1e-4);
    EXPECT_TRUE(FullyOpen()) << "a turn does not close the bar";
    ASSERT_NO_FATAL_FAILURE(Turn(false));
    EXPECT_NEAR(BgLocal().x, -views->xLeft() - BgWidth() / 2.233f, 1e-4);
    EXPECT_NEAR(BgWidth(), 0.6f, 1e-3);
}

TEST_F(GameTopBarTest, AnIconOfAnotherSizeIsDrawnAtTheSameHeight) {
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    loader.icon = Square(256);
    Show();
    ASSERT_NE(bar->mh_spRenIcon->sprite, nullptr);
    EXPECT_NEAR(bar->mh_spRenIcon->sprite->size().y, 108.0f / 330, 1e-4) << "it would cover the title";
}

TEST_F(GameTopBarTest, WithoutAnIconNothingIsShown) {
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    loader.icon = nullptr;
    Show();
    EXPECT_FALSE(bar->isShowing());
    EXPECT_FALSE(Active());
}

TEST_F(GameTopBarTest, ASecondShowDoesNotRestartTheOpening) {
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    Show();
    Frames(5);
    const float height = MaskHeight();
    Show();
    EXPECT_GT(MaskHeight(), height);
    Frames(kOpeningFrames - 6);
    EXPECT_TRUE(FullyOpen()) << "the first opening ran on";
}

TEST_F(GameTopBarTest, AHideDuringTheOpeningClosesFromTheTopAndTapsWaitForTheNextOpening) {
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    bar->mc_viewGameList = &list;
    Show();
    Frames(5);
    bar->Hide();
    EXPECT_FALSE(TapOn());
    EXPECT_FALSE(TitleOn());
    Frame();
    EXPECT_NEAR(MaskHeight(), 1 - 3.4f * kFrame, 1e-4) << "the close starts again from full height";
    Frames(kOpeningFrames);
    EXPECT_FALSE(Active());
    EXPECT_FALSE(bar->isShowing());
    EXPECT_EQ(MaskHeight(), 0);

    // The next opening: a tap before its end does nothing.
    Show();
    Frames(3);
    TapBar();
    EXPECT_TRUE(list.calls.empty() || list.calls.back() != "Show");
    EXPECT_TRUE(unit.calls.empty());
    EXPECT_TRUE(FullyOpen());
}

TEST_F(GameTopBarTest, AHideBeforeTheQueuedShowRanHolds) {
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    bar->Show(&loader, &unit, "games/bee-bakery");
    bar->Hide();  // a visit starts in the same frame
    Frames(kOpeningFrames);
    EXPECT_FALSE(Active());
    EXPECT_FALSE(bar->isShowing());
    Show();
    Frames(kOpeningFrames);
    EXPECT_TRUE(FullyOpen()) << "the next show opens it";
}

TEST_F(GameTopBarTest, AHideOfAHiddenBarDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    bar->Hide();
    Frames(3);
    EXPECT_FALSE(Active());
    EXPECT_FALSE(bar->isShowing());
}

TEST_F(GameTopBarTest, SetGravityTopStoresTheValueOnly) {
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    Show();
    Frames(kOpeningFrames);
    const Vector3 before = BgLocal();
    bar->SetGravity(EGravity::TOP);
    EXPECT_EQ(bar->me_gravity, EGravity::TOP);
    EXPECT_EQ(BgLocal(), before);
    ASSERT_NO_FATAL_FAILURE(Turn(true));
    EXPECT_EQ(BgLocal(), before) << "the turn places it by TOP, that is, not at all";
}

// The pause of the settings and the quit prompt, and the faults around it.
struct PauseCase {
    const char* name;
    int framesBeforePause;  // -1: shown during the pause
    bool hideDuringPause;
    bool shownAfter;
};

class GameTopBarPauseTest : public GameTopBarTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(GameTopBarPauseTest, ThePauseEndsWithTheBarOpenOrHeldHidden) {
    const PauseCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    if (c.framesBeforePause >= 0) {
        Show();
        Frames(c.framesBeforePause);
        IViewGameTopPause::Pause(true);
    } else {
        IViewGameTopPause::Pause(true);
        Show();
        EXPECT_TRUE(bar->isShowing()) << "counts as shown";
    }
    EXPECT_FALSE(Active()) << "a pause hides the bar at once";
    Frames(3);
    if (c.hideDuringPause) bar->Hide();
    Frames(3);
    IViewGameTopPause::Pause(false);
    Frame();
    EXPECT_EQ(bar->isShowing(), c.shownAfter);
    if (c.shownAfter)
        EXPECT_TRUE(FullyOpen()) << "back fully open and tappable";
    else
        EXPECT_FALSE(Active());

    // Whatever the pause cut short, the next opening runs to its end.
    bar->Hide();
    Frames(kOpeningFrames + 2);
    ASSERT_FALSE(Active());
    Show();
    Frames(kOpeningFrames);
    EXPECT_TRUE(FullyOpen());
}

INSTANTIATE_TEST_SUITE_P(Pauses, GameTopBarPauseTest,
                         ::testing::Values(PauseCase{"ShownDuringThePause", -1, false, true},
                                           PauseCase{"PausedWhileOpening", 6, false, true},
                                           PauseCase{"PausedWhenOpen", kOpeningFrames, false, true},
                                           PauseCase{"HiddenDuringThePause", kOpeningFrames, true, false},
                                           PauseCase{"OpeningThenHiddenDuringThePause", 6, true, false},
                                           PauseCase{"ShownAndHiddenDuringThePause", -1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameTopBarTest, APauseCuttingTheCloseShortLeavesTheBarHidden) {
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    Show();
    Frames(kOpeningFrames);
    bar->Hide();
    Frames(4);
    IViewGameTopPause::Pause(true);
    IViewGameTopPause::Pause(false);
    Frame();
    EXPECT_FALSE(Active());
    EXPECT_FALSE(bar->isShowing());
}

TEST_F(GameTopBarTest, APauseOfAHiddenBarLeavesItHidden) {
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    IViewGameTopPause::Pause(true);
    IViewGameTopPause::Pause(false);
    EXPECT_FALSE(Active());
}

TEST_F(GameTopBarTest, ATapWhenOpenOpensTheListBehindTheHostAndItsCloseBringsTheBarBack) {
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    bar->mc_viewGameList = &list;
    Show();
    Frames(kOpeningFrames);
    TapBar();
    ASSERT_FALSE(list.calls.empty());
    EXPECT_EQ(list.calls.back(), "Show");
    EXPECT_EQ(unit.calls, std::vector<std::string>{"clicked"});
    EXPECT_TRUE(host->mh_collider_2D->enabled()) << "the host keeps taps off the game";
    EXPECT_FALSE(host->mh_spRenBackground->gameObject()->activeSelf()) << "without its dimming";
    EXPECT_EQ(OpenedUrls(), "") << "the list, not the store, opens";

    // The list has covered the screen: the bar rests.
    ASSERT_TRUE(list.onPause && list.onFinish);
    list.onPause();
    EXPECT_FALSE(bar->enabled());
    EXPECT_FALSE(bar->mh_spRenBg->gameObject()->activeSelf());
    // The list has closed: the bar is back and the host off.
    list.onFinish();
    EXPECT_TRUE(bar->enabled());
    EXPECT_TRUE(bar->mh_spRenBg->gameObject()->activeSelf());
    EXPECT_FALSE(host->mh_collider_2D->enabled());
    EXPECT_TRUE(FullyOpen());
}

TEST_F(GameTopBarTest, WithoutAListATapDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    // The prefab's bar holds the real list; a bar whose list reference is unset must stay harmless.
    ASSERT_NE(bar->mc_viewGameList, nullptr);
    bar->mc_viewGameList = nullptr;
    Show();
    Frames(kOpeningFrames);
    TapBar();
    EXPECT_TRUE(unit.calls.empty());
    EXPECT_FALSE(host->mh_collider_2D->enabled()) << "the host is not left on";
    EXPECT_TRUE(FullyOpen());
}

TEST_F(GameTopBarTest, TheListFollowsTheBarsLanguageAndOrientation) {
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    bar->mc_viewGameList = &list;
    bar->SetLanguage();
    ASSERT_NO_FATAL_FAILURE(Turn(true));
    EXPECT_EQ(list.calls, (std::vector<std::string>{"SetLanguage", "SetPortrait"}));
}

// Every language's title fits the bar in both orientations.
TEST_F(GameTopBarTest, TheTitleIsTheLocaleTextAndFitsTheBarInEveryLanguage) {
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    ILocales* locales = Locales::This();
    ASSERT_NE(locales, nullptr);
    ASSERT_FALSE(locales->languagesAvailable().empty());
    for (bool portrait : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(Turn(portrait));
        for (const auto& [id, extra] : locales->languagesAvailable()) {
            locales->SetLanguageActive(id);
            bar->SetLanguage();
            EXPECT_EQ(bar->mh_textTitle->text, locales->GetLocale("GameTopourGames")) << id;
            EXPECT_NE(bar->mh_textTitle->text, "GameTopourGames") << "language " << id << " has the text";
            EXPECT_LE(bar->mh_textTitle->Width(), BgWidth() * ViewGameTop::_TITLE_WIDTH_SHARE + 1e-4)
                << "language " << id << (portrait ? " portrait" : " landscape");
        }
    }
}

TEST_F(GameTopBarTest, TheCameraSwitchLeavesScenesWithoutTheMarkAlone) {
    ASSERT_NO_FATAL_FAILURE(Create(1280, 720));
    auto* camera = GameObject::Create("CameraForUIButtons")->AddComponent<Camera>();
    ViewGameTop::SetStatusCameraVuviZaz(false);
    EXPECT_TRUE(camera->enabled()) << "the active scene's name has no \"_vuviZaz\"";
}

}  // namespace
