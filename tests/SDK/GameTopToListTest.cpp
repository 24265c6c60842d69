// From the menu's bar to the game list and back, through the real prefabs and the reference service's own
// games, headless with a fixed frame time and taps at screen points: the bar opens in the menu, a tap while
// it opens does nothing, a tap on the open bar opens the list behind the fader with the game's input held,
// an install opens the game's link, and the close button brings the menu back with the game's input as it
// was. The service hears the bar's and the list's showing and click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Contents/C_Fader.h"
#include "Contents/Mananger/C_GameMananger.h"
#include "Contents/Meny/C_Meny.h"
#include "Contents/Other/C_Variable.h"
#include "Engine/Render/SpriteRenderer.h"
#include "SDK/Ads/Scenario/ScenarioGameTop.h"
#include "SDK/Views/Screens/AdUnits/ButtonGameListItem.h"
#include "SDK/Views/Screens/AdUnits/GameTopListItem.h"
#include "SDK/Views/Screens/AdUnits/ViewGameList.h"
#include "SDK/Views/Screens/AdUnits/ViewGameTop.h"
#include "Support/ScreensFixture.h"

namespace {
using namespace SdkTesting;
using namespace Mirt::SDK::UI;

constexpr float kFrame = 1.0f / 60;

struct Shape {
    const char* name;
    int width, height;
};

class GameTopToListTest : public ScreensFixture, public testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        IViewGameTop::mi_this = nullptr;
        IViewGameTopPause::mi_bar = nullptr;
        IViewGameList::mi_this = nullptr;
    }
    void TearDown() override {
        IViewGameTop::mi_this = nullptr;
        IViewGameTopPause::mi_bar = nullptr;
        IViewGameList::mi_this = nullptr;
        ScreensFixture::TearDown();
    }

    bool BarOnScreen() const { return bar->gameObject()->activeInHierarchy(); }
    bool BarOpen() const { return BarOnScreen() && bar->mh_coll2DRedirect->enabled(); }
    float MaskHeight() const { return bar->mh_mask->localScale().y; }
    bool ListOn() const { return list->gameObject()->activeInHierarchy(); }
    static bool GameFades() { return C_Fader::mc_this && C_Fader::mc_this->gameObject()->activeSelf(); }
    static bool SdkFades() { return static_cast<Fader*>(Fader::This())->mh_obj->activeSelf(); }
    static bool Visiting() {
        return C_GameMananger::mc_this && C_GameMananger::mc_this->mg_game->activeSelf();
    }
    // The bar's tap area on the screen, also while it is switched off.
    Vector2 BarPoint() const { return Pixel(Centre(bar->mh_coll2DRedirect)); }

    // "path type network ad" of the SDK's events of the bar (type 3) and the list (type 4), in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& r : service.Requests()) {
            const std::string type = Field(r, "AdTypeId");
            if (r.path.rfind("/api/ET", 0) == 0 && (type == "3" || type == "4"))
                out.push_back(r.path + " type " + type + " network " + Field(r, "AdNetworkId") + " ad " +
                              Field(r, "MirtAdId"));
        }
        return out;
    }

    ViewGameTop* bar = nullptr;
    ViewGameList* list = nullptr;
};

TEST_P(GameTopToListTest, TheMenusBarOpensTheListWhichInstallsAndClosesBackToTheMenu) {
    using Mirt::SDK::Ads::ScenarioGameTop;
    ASSERT_NO_FATAL_FAILURE(Start(GetParam().width, GetParam().height));
    ASSERT_TRUE(StepUntil([] { return C_Meny::mc_this && IViewGameTop::mi_this && IViewGameList::mi_this; }));
    bar = dynamic_cast<ViewGameTop*>(IViewGameTop::mi_this);
    list = dynamic_cast<ViewGameList*>(IViewGameList::mi_this);
    ASSERT_TRUE(bar && list);
    ASSERT_EQ(bar->mc_viewGameList, list) << "the prefab's bar holds the prefab's list";

    // The bar starts to open in the menu, once the game's own fade is over.
    ASSERT_TRUE(StepUntil([this] { return BarOnScreen(); }, 30, kFrame));
    EXPECT_FALSE(GameFades());
    EXPECT_LT(MaskHeight(), 0.5f);
    EXPECT_FALSE(bar->mh_coll2DRedirect->enabled());
    EXPECT_FALSE(bar->mh_textTitle->gameObject()->activeSelf());

    // A tap on it while it opens: no list, no host, no visit of the game under it.
    const size_t eventsBefore = Events().size();
    TapAt(BarPoint());
    EXPECT_FALSE(BarOpen()) << "still opening when the tap ended";
    ASSERT_TRUE(StepUntil([this] { return BarOpen(); }, 5, kFrame));
    EXPECT_EQ(MaskHeight(), 1);
    EXPECT_TRUE(bar->mh_textTitle->gameObject()->activeSelf());
    Steps(30, kFrame);
    EXPECT_FALSE(ListOn());
    EXPECT_FALSE(SdkFades());
    EXPECT_FALSE(host->mh_collider_2D->enabled());
    EXPECT_FALSE(Visiting());
    ASSERT_TRUE(StepUntil([&] { return Events().size() >= eventsBefore; }));
    for (size_t i = eventsBefore; i < Events().size(); ++i)
        EXPECT_EQ(Events()[i].find("/api/ETClick"), std::string::npos) << Events()[i];

    // A tap on the open bar: the list comes behind the fader, the game's input held while it is there.
    ASSERT_TRUE(StepUntil([] { return C_Variable::Clik(); }, 20, kFrame));
    TapAt(BarPoint());
    ASSERT_TRUE(StepUntil([] { return SdkFades(); }, 5, kFrame)) << "the click comes after the press effect";
    EXPECT_FALSE(ListOn()) << "switched in behind the fader";
    EXPECT_FALSE(C_Variable::Clik());
    ASSERT_TRUE(StepUntil([this] { return ListOn(); }, 20, kFrame));
    EXPECT_FALSE(bar->enabled()) << "the bar rests under the list";
    ASSERT_TRUE(FaderGone());
    ASSERT_EQ(list->ml_items.size(), 5u) << "the service's five games";
    EXPECT_FALSE(C_Variable::Clik());
    Steps(20, kFrame);
    EXPECT_FALSE(C_Variable::Clik()) << "held while the list is open";
    EXPECT_FALSE(Visiting());

    // An install opens the click base and the game's click path, and the list stays.
    GameTopListItem* second = list->ml_items[1];
    Tap(second->mc_buttonGameListItem);
    ASSERT_TRUE(StepUntil([this] { return !OpenedUrls().empty(); }, 20, kFrame));
    EXPECT_EQ(OpenedUrls(), service.origin() + "/click/" + second->m_data.urlClick() + "\n");
    EXPECT_TRUE(ListOn());

    // The close button: back behind the fader to the menu with the bar open, the game's input as it was.
    Tap(list->mh_spRenButClosed->gameObject()->GetComponent<Engine::BoxCollider2D>());
    ASSERT_TRUE(StepUntil([this] { return !ListOn(); }, 20, kFrame));
    ASSERT_TRUE(FaderGone());
    EXPECT_TRUE(C_Variable::Clik());
    EXPECT_TRUE(bar->enabled());
    EXPECT_TRUE(BarOpen());
    EXPECT_FALSE(host->mh_collider_2D->enabled());
    EXPECT_FALSE(host->gameObject()->activeSelf() && host->mh_collider_2D->enabled());
    EXPECT_TRUE(ScenarioGameTop::isShowing());
    EXPECT_EQ(OpenedUrls(), service.origin() + "/click/" + second->m_data.urlClick() + "\n")
        << "nothing more";

    // The bar's showings (the unit's first and the bar's own), its clicks (the unit's and its own), the
    // list's showing and the install's click.
    const std::string clickedAd = second->m_data.mirtAdId();
    ASSERT_TRUE(StepUntil([this] { return Events().size() >= 6; }));
    Steps(10, kFrame);
    EXPECT_EQ(
        Events(),
        (std::vector<std::string>{
            "/api/ETShow type 3 network 9 ad <absent>", "/api/ETShow type 3 network 9 ad <absent>",
            "/api/ETClick type 3 network 9 ad <absent>", "/api/ETClick type 3 network 9 ad <absent>",
            "/api/ETShow type 4 network 9 ad <absent>", "/api/ETClick type 4 network 9 ad " + clickedAd}));
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameTopToListTest,
                         testing::Values(Shape{"landscape", 1280, 720}, Shape{"portrait", 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
