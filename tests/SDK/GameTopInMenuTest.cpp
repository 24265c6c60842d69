// The game-top bar in a whole run against the reference service: the game scene asks for it in the menu,
// it opens once the game's fade has cleared, goes when a visit starts and comes back with the menu; its
// showing and click events reach the service; and neither its hide nor the game list's close opens the
// game's input while the game keeps it locked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Contents/C_Fader.h"
#include "Contents/Mananger/C_GameMananger.h"
#include "Contents/Meny/C_Icon.h"
#include "Contents/Meny/C_Meny.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "SDK/Ads/Scenario/ScenarioGameTop.h"
#include "SDK/Views/Screens/AdUnits/ViewGameTop.h"
#include "SDK/Views/Screens/ViewAppQuitTry.h"
#include "Support/SdkFixture.h"

namespace {
using namespace SdkTesting;
using Mirt::SDK::Ads::ScenarioGameTop;
using namespace Mirt::SDK::UI;

constexpr float kFrame = 1.0f / 30;

Engine::Sprite* Square(int pixels) {
    auto* texture = Engine::Texture2D::Create(
        pixels, pixels, std::vector<uint8_t>(static_cast<size_t>(pixels * pixels * 4), 255));
    return Engine::Sprite::Create(texture, {0, 0, static_cast<float>(pixels), static_cast<float>(pixels)},
                                  {0.5f, 0}, 540);
}

// Stands in for the game list (another part): records the opening.
struct ListSpy : IViewGameList {
    int shows = 0;
    void Init() override {}
    void SetLanguage() override {}
    void SetPortrait() override {}
    void SetLandscape() override {}
    void Show(Mirt::DL_OnDone, Mirt::DL_OnDone) override { ++shows; }
    void LoaderTextures() override {}
};

class GameTopInMenuTest : public SdkFixture {
protected:
    // The game scene's menu with the bar open.
    void ReachMenuWithTheBarOpen() {
        Engine::Screen::SetSize(1280, 720);
        // The bar's backgrounds, the size the art gives them.
        Engine::GameObject* views = Engine::Resources::LoadTemplate(MirtViews::_TEMPLATE_PATH);
        ASSERT_NE(views, nullptr);
        auto* top = views->transform()->Find("ViewGameTop")->gameObject()->GetComponent<ViewGameTop>();
        ASSERT_NE(top, nullptr);
        top->m_spriteBgPortrait = Square(184);
        top->m_spriteBgLandscape = Square(324);
        LoadStartScene();
        ASSERT_TRUE(StepUntil(
            [] { return ActiveBuildIndex() == 1 && C_Meny::mc_this && IViewGameTop::mi_this; }, 20, kFrame));
        bar = dynamic_cast<ViewGameTop*>(IViewGameTop::mi_this);
        ASSERT_NE(bar, nullptr);
        // Never on screen while the game's fade is: the views are drawn over it.
        ASSERT_TRUE(StepUntil(
            [this] {
                EXPECT_FALSE(BarOnScreen() && FadeRuns()) << "the bar over the game's fade";
                return Open();
            },
            30, kFrame));
    }
    bool BarOnScreen() const { return bar->gameObject()->activeInHierarchy(); }
    bool Open() const { return BarOnScreen() && bar->mh_coll2DRedirect->enabled(); }
    static bool FadeRuns() { return C_Fader::mc_this && C_Fader::mc_this->gameObject()->activeSelf(); }
    static bool Gate() { return C_Variable::Clik(); }

    // Press on one frame, release on the next, through a camera.
    void TapAt(const Engine::Camera* camera, Engine::Vector3 world) {
        const Engine::Vector3 s = camera->WorldToScreenPoint(world);
        Engine::Input::FeedPointer(true, {s.x, s.y});
        Step(kFrame);
        Engine::Input::FeedPointer(false, {s.x, s.y});
        Step(kFrame);
    }
    void TapGame(const Engine::Component* c) { TapAt(Engine::Camera::main(), c->transform()->position()); }
    void TapView(const Engine::BoxCollider2D* box) {
        const Engine::Vector3 p = box->transform()->position();
        TapAt(MirtViews::This()->camera(), {p.x + box->offset.x, p.y + box->offset.y, p.z});
        Steps(15, kFrame);
    }
    void TapBar() { TapView(bar->mh_coll2DRedirect); }
    C_Buttons* Button(E_UIEnum e) const {
        for (C_Buttons* b : C_UIController::mc_this->c_buttons)
            if (b->e_enum == e) return b;
        return nullptr;
    }
    // The game-top events that reached the service: "path network type".
    std::vector<std::string> GameTopEvents(const std::string& path) const {
        std::vector<std::string> found;
        for (const auto& r : service.Requests())
            if (r.path == path && Field(r, "AdTypeId") == "3")
                found.push_back(r.path + " network " + Field(r, "AdNetworkId") + " rule " +
                                Field(r, "RuleId"));
        return found;
    }

    ViewGameTop* bar = nullptr;
};

TEST_F(GameTopInMenuTest, TheBarIsOnScreenInTheMenuOnlyAndReportsItsShowingAndClick) {
    ASSERT_NO_FATAL_FAILURE(ReachMenuWithTheBarOpen());
    // The unit's first showing after its load and the bar's own showing.
    const std::vector<std::string> shown(2, "/api/ETShow network 9 rule 0");
    ASSERT_TRUE(StepUntil([&] { return GameTopEvents("/api/ETShow").size() >= 2; }, 20, kFrame));
    EXPECT_EQ(GameTopEvents("/api/ETShow"), shown);

    // A visit: the bar goes as soon as the menu is left and stays away until the menu is back.
    ASSERT_TRUE(StepUntil([] { return Gate(); }, 20, kFrame));
    Steps(60, kFrame);  // the menu's icons fly in
    TapGame(C_Meny::mc_this->c_icon.at(0));
    ASSERT_TRUE(StepUntil([this] { return !BarOnScreen(); }, 5, kFrame)) << "hidden before the fade is black";
    EXPECT_TRUE(FadeRuns());
    EXPECT_FALSE(ScenarioGameTop::isShowing());
    ASSERT_TRUE(StepUntil(
        [this] {
            EXPECT_FALSE(BarOnScreen()) << "the bar during the visit";
            EXPECT_FALSE(Gate() && FadeRuns()) << "input open in the middle of the fade";
            return C_GameMananger::mc_this->mg_game->activeSelf() && Gate();
        },
        20, kFrame));
    Steps(30, kFrame);
    EXPECT_FALSE(BarOnScreen());

    TapGame(Button(E_UIEnum::Home));
    ASSERT_TRUE(StepUntil(
        [this] {
            EXPECT_FALSE(BarOnScreen() && FadeRuns()) << "the bar over the game's fade";
            return Open();
        },
        30, kFrame))
        << "back with the menu";
    EXPECT_FALSE(C_GameMananger::mc_this->mg_game->activeSelf());

    // A tap on the open bar: the unit's click and the bar's own.
    ListSpy list;
    bar->mc_viewGameList = &list;
    TapBar();
    EXPECT_EQ(list.shows, 1);
    const std::vector<std::string> clicked(2, "/api/ETClick network 9 rule 0");
    ASSERT_TRUE(StepUntil([&] { return GameTopEvents("/api/ETClick").size() >= 2; }, 20, kFrame));
    EXPECT_EQ(GameTopEvents("/api/ETClick"), clicked);
    bar->mc_viewGameList = nullptr;
}

TEST_F(GameTopInMenuTest, NeitherTheBarsHideNorTheListsCloseOpensInputTheGameKeepsLocked) {
    ASSERT_NO_FATAL_FAILURE(ReachMenuWithTheBarOpen());
    ASSERT_TRUE(StepUntil([] { return Gate(); }, 20, kFrame));

    // The list opens over the game and closes, as it tells the game through the scenario.
    ScenarioGameTop* scenario = ScenarioGameTop::This();
    ASSERT_TRUE(scenario && scenario->onBeforeShowing());
    const struct {
        bool gameGate, listOpen, expected;
    } cases[] = {
        {true, true, false},    // the list covers the game: held
        {true, false, true},    // closed again: the game's gate as the game left it
        {false, true, false},   //
        {false, false, false},  // the game itself keeps it locked (a fade, an entrance): still locked
    };
    for (const auto& c : cases) {
        C_Variable::SetClik(c.gameGate);
        scenario->onBeforeShowing()(c.listOpen);
        EXPECT_EQ(Gate(), c.expected) << "game " << c.gameGate << ", list open " << c.listOpen;
    }
    C_Variable::SetClik(true);
    ASSERT_TRUE(Gate());

    // The game starts a fade (its gate locked) and hides the bar with the menu's buttons: the scenario
    // reports the bar gone, and the gate stays locked.
    ASSERT_TRUE(ScenarioGameTop::isShowing());
    C_Fader::mc_this->Show({}, {});
    C_UIController::mc_this->ButtonMenuHide();
    EXPECT_FALSE(ScenarioGameTop::isShowing());
    EXPECT_FALSE(Gate()) << "the hide opened the game's input in the middle of a fade";
    Steps(10, kFrame);
    EXPECT_FALSE(Gate());
    EXPECT_FALSE(BarOnScreen());
}

TEST_F(GameTopInMenuTest, TheQuitPromptPausesTheBarAndItsLaterBringsItBackOpen) {
    ASSERT_NO_FATAL_FAILURE(ReachMenuWithTheBarOpen());
    ASSERT_TRUE(StepUntil([] { return Gate(); }, 20, kFrame));
    Steps(60, kFrame);  // the menu's icons fly in
    TapGame(Button(E_UIEnum::Quit));
    auto* prompt = dynamic_cast<ViewAppQuitTry*>(ViewAppQuitTry::This());
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(StepUntil([prompt] { return prompt->gameObject()->activeSelf(); }, 5, kFrame));
    EXPECT_FALSE(BarOnScreen()) << "paused under the prompt";
    EXPECT_TRUE(bar->isShowing());
    TapView(prompt->mh_butLaiter->boxCollider());
    EXPECT_FALSE(prompt->gameObject()->activeSelf());
    EXPECT_TRUE(Open()) << "back open and tappable";
    EXPECT_TRUE(Gate());
}

}  // namespace
