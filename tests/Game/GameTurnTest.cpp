// The screen turned while the game runs (a phone or a browser turned, a window resized): in the menu and in
// the middle of a visit, from landscape to portrait and back. Every button stays on screen and answers
// taps, the tray works in portrait, a page step under way lands on its page, and the turn back puts the
// whole layout where it was.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>

#include "Contents/Game/C_Decor.h"
#include "Contents/Game/C_DecorInit.h"
#include "Contents/Meny/C_ArrowMeny.h"
#include "Contents/UI/C_Buttons.h"
#include "Contents/UI/C_UIController.h"
#include "Contents/UI/ScreenLayout.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Support/SalonFixture.h"

namespace {
using namespace GameTesting;

struct Turn {
    const char* name;
    int landscapeW, landscapeH, portraitW, portraitH;
};

void PrintTo(const Turn& t, std::ostream* os) {
    *os << t.name;
}

// Where every part of the layout stands, by name.
using Layout = std::map<std::string, Engine::Vector3>;

class GameTurnTest : public SalonFixture, public testing::WithParamInterface<Turn> {
protected:
    static void TurnTo(int width, int height) {
        Engine::Screen::SetSize(width, height);
        Frame();
    }
    void ToPortrait() { TurnTo(GetParam().portraitW, GetParam().portraitH); }
    void ToLandscape() { TurnTo(GetParam().landscapeW, GetParam().landscapeH); }

    static float HalfHeight() { return Engine::Camera::main()->orthographicSize; }
    static float HalfWidth() {
        return HalfHeight() * static_cast<float>(Engine::Screen::width()) /
               static_cast<float>(Engine::Screen::height());
    }
    static Engine::Bounds2D Drawn(const Engine::GameObject* o) {
        Engine::Bounds2D b;
        for (const auto* r : o->GetComponentsInChildren<Engine::SpriteRenderer>())
            if (r->gameObject()->name() != "Glare" && !r->bounds().empty())
                b.Add(r->bounds().min), b.Add(r->bounds().max);
        return b;
    }
    // Drawn inside the screen (by `past` at most beyond its sides) and what a tap on its middle finds.
    static void ExpectOnScreenAndTappable(const Engine::GameObject* o, float past = 1e-4f) {
        const std::string what = o->path();
        const Engine::Bounds2D b = Drawn(o);
        ASSERT_FALSE(b.empty()) << what;
        EXPECT_GE(b.min.x, -HalfWidth() - past) << what;
        EXPECT_LE(b.max.x, HalfWidth() + past) << what;
        EXPECT_GE(b.min.y, -HalfHeight() - 1e-4f) << what;
        EXPECT_LE(b.max.y, HalfHeight() + 1e-4f) << what;
        const Engine::Vector3 p = o->transform()->position();
        const Engine::Collider2D* hit = Engine::Physics2D::OverlapPoint({p.x, p.y});
        EXPECT_TRUE(hit && hit->gameObject() == o)
            << what << " is covered by " << (hit ? hit->gameObject()->path() : "nothing");
    }
    static C_Buttons* Button(E_UIEnum e) {
        for (C_Buttons* b : C_UIController::mc_this->c_buttons)
            if (b->e_enum == e) return b;
        return nullptr;
    }
    // Both buttons of a screen half in its top corners, Quit and Home on the left.
    static void ExpectInTopCorners(E_UIEnum left, E_UIEnum right) {
        for (auto [e, side] : {std::pair{left, -1}, std::pair{right, 1}}) {
            const C_Buttons* b = Button(e);
            ASSERT_TRUE(b && b->gameObject()->activeInHierarchy());
            ExpectOnScreenAndTappable(b->gameObject());
            const Engine::Bounds2D d = Drawn(b->gameObject());
            const float gap = side < 0 ? d.min.x + HalfWidth() : HalfWidth() - d.max.x;
            EXPECT_LT(gap, 0.1f) << b->gameObject()->name();
            EXPECT_LT(HalfHeight() - d.max.y, 0.1f) << b->gameObject()->name();
        }
    }
    static void ExpectCameraFits() {
        EXPECT_EQ(HalfHeight(),
                  ScreenLayout::HalfHeightFor(Engine::Screen::width(), Engine::Screen::height()));
    }

    // The menu's layout on its first page: its background, the page's icons, the arrows and the buttons.
    Layout MenuLayout() const {
        Layout l;
        l["background"] = menu->mg_bg->transform()->position();
        for (int k = 0; k < C_Meny::_ICONS_PER_PAGE; ++k)
            l[menu->c_icon.at(k)->gameObject()->path()] = menu->c_icon.at(k)->transform()->position();
        for (const C_ArrowMeny* a : {menu->c_arrowMenyLeft, menu->c_arrowMenyRight})
            l[a->gameObject()->path()] = a->transform()->position();
        for (const C_Buttons* b : C_UIController::mc_this->c_buttons)
            l[b->gameObject()->path()] = b->transform()->position();
        return l;
    }
    // The salon's layout: its place, the room and the table, the page anchors, every item on the pages and
    // the decor items' shelf places, the pan arrows, the markers and the page steps.
    static Layout SalonLayout() {
        const C_MuveBG* pan = C_MuveBG::mc_this;
        Layout l;
        l["salon"] = pan->transform()->position();
        l["room"] = pan->mt_bgTrans->localPosition();
        l["table"] = pan->mt_tableTrans->localPosition();
        l["steps"] = {pan->m_stepBGMuve, pan->m_stepTableMuve, 0};
        for (const Engine::Transform* anchor : pan->mt_instrument) {
            l[anchor->gameObject()->path()] = anchor->localPosition();
            for (const Engine::Collider2D* item :
                 anchor->gameObject()->GetComponentsInChildren<Engine::Collider2D>())
                l[item->gameObject()->path()] = item->transform()->localPosition();
        }
        for (const C_Decor* d : C_DecorInit::mc_this->c_decor)
            l[d->gameObject()->path() + " shelf"] = d->m_startPos;
        for (const C_ButtonBGMuve* a : {pan->c_buttonBGMuveLeft, pan->c_buttonBGMuveRight})
            l[a->gameObject()->path()] = a->transform()->position();
        for (const C_Buttons* b : C_UIController::mc_this->c_buttons)
            l[b->gameObject()->path()] = b->transform()->position();
        return l;
    }
    static void ExpectSame(const Layout& now, const Layout& was) {
        ASSERT_EQ(now.size(), was.size());
        for (const auto& [name, p] : was) {
            const Engine::Vector3 q = now.at(name);
            EXPECT_NEAR(q.x, p.x, 1e-4f) << name;
            EXPECT_NEAR(q.y, p.y, 1e-4f) << name;
            EXPECT_NEAR(q.z, p.z, 1e-4f) << name;
        }
    }
    // The items of the page on show: on screen and answering taps.
    static void ExpectPageUsable() {
        const int page = Page();
        const Engine::GameObject* anchor = C_MuveBG::mc_this->mt_instrument.at(-page)->gameObject();
        const auto items = anchor->GetComponentsInChildren<Engine::Collider2D>();
        ASSERT_FALSE(items.empty()) << "page " << page;
        for (const Engine::Collider2D* item : items)
            if (page >= -3) ExpectOnScreenAndTappable(item->gameObject());
        for (const C_ButtonBGMuve* a :
             {C_MuveBG::mc_this->c_buttonBGMuveLeft, C_MuveBG::mc_this->c_buttonBGMuveRight})
            if (a->_activ) ExpectOnScreenAndTappable(a->gameObject());
    }
};

TEST_P(GameTurnTest, TheMenuTurnedToPortraitKeepsItsButtonsAndTurnsBackUnchanged) {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu(GetParam().landscapeW, GetParam().landscapeH));
    Seconds(2.0f);  // the icons slide in
    const Layout landscape = MenuLayout();

    ASSERT_NO_FATAL_FAILURE(ToPortrait());
    ExpectCameraFits();
    EXPECT_GT(HalfHeight(), 1.0f);
    ExpectInTopCorners(E_UIEnum::Quit, E_UIEnum::Setting);
    // The shop's entrance stays behind the icons, which stay where they were.
    const Engine::Bounds2D town = Drawn(Engine::GameObject::Find("Menu/Background/Picture"));
    EXPECT_NEAR(0.5f * (town.min.x + town.max.x), 0.0f, 0.01f);
    for (int k = 0; k < C_Meny::_ICONS_PER_PAGE; ++k)
        ExpectOnScreenAndTappable(menu->c_icon.at(k)->gameObject());
    // Its arrows still step the pages. They reach past the sides of the narrowest view by a sliver, as on
    // a 4:3 landscape screen.
    ExpectOnScreenAndTappable(menu->c_arrowMenyLeft->gameObject(), 0.06f);
    Tap(menu->c_arrowMenyLeft);
    ASSERT_TRUE(GateOpens());
    EXPECT_EQ(menu->m_idIconState, 1);
    Seconds(1.0f);
    Tap(menu->c_arrowMenyRight);
    ASSERT_TRUE(GateOpens());
    EXPECT_EQ(menu->m_idIconState, 0);
    Seconds(2.0f);

    ASSERT_NO_FATAL_FAILURE(ToLandscape());
    EXPECT_EQ(HalfHeight(), 1.0f);
    ExpectSame(MenuLayout(), landscape);
}

TEST_P(GameTurnTest, AVisitTurnedToPortraitAndBackKeepsItsPageAndItsLayout) {
    ASSERT_NO_FATAL_FAILURE(Visit(0, GetParam().landscapeW, GetParam().landscapeH));
    ASSERT_NO_FATAL_FAILURE(GoToPage(-2));
    Seconds(1.1f);
    const Layout landscape = SalonLayout();

    ASSERT_NO_FATAL_FAILURE(ToPortrait());
    ExpectCameraFits();
    EXPECT_EQ(Page(), -2);
    ExpectInTopCorners(E_UIEnum::Home, E_UIEnum::Photo);
    ExpectPageUsable();
    // The room and the table stand on the page for the new steps.
    EXPECT_NEAR(C_MuveBG::mc_this->mt_tableTrans->localPosition().x, -2 * C_MuveBG::mc_this->m_stepTableMuve,
                1e-4f);
    EXPECT_NEAR(C_MuveBG::mc_this->mt_bgTrans->localPosition().x, -2 * C_MuveBG::mc_this->m_stepBGMuve,
                1e-4f);
    // A spray picked and put back on this page, then the decor pages and back.
    ASSERT_NO_FATAL_FAILURE(Pick(10, -2));
    Frame();
    EXPECT_EQ(Working(), std::vector<int>{10});
    Seconds(0.5f);
    Tap(Icon(10));
    EXPECT_TRUE(Working().empty());
    for (int page : {-4, -5, -6}) {
        ASSERT_NO_FATAL_FAILURE(GoToPage(page));
        Seconds(1.1f);
        for (const C_Decor* d : C_DecorInit::mc_this->c_decor)
            if (d->f_ChekTable()) ExpectOnScreenAndTappable(d->gameObject());
    }
    ASSERT_NO_FATAL_FAILURE(GoToPage(-2));
    Seconds(1.1f);

    ASSERT_NO_FATAL_FAILURE(ToLandscape());
    ExpectSame(SalonLayout(), landscape);
}

TEST_P(GameTurnTest, APageStepUnderWayWhenTheScreenTurnsLandsOnItsPage) {
    ASSERT_NO_FATAL_FAILURE(Visit(0, GetParam().landscapeW, GetParam().landscapeH));
    ASSERT_NO_FATAL_FAILURE(GoToPage(-1));
    Seconds(1.1f);
    const Layout landscape = SalonLayout();
    Tap(C_MuveBG::mc_this->c_buttonBGMuveRight);
    Seconds(0.1f);  // halfway
    ASSERT_FALSE(TableOpen());

    ASSERT_NO_FATAL_FAILURE(ToPortrait());
    ASSERT_TRUE(FramesUntil(TableOpen));
    EXPECT_EQ(Page(), -2);
    EXPECT_NEAR(C_MuveBG::mc_this->mt_tableTrans->localPosition().x, -2 * C_MuveBG::mc_this->m_stepTableMuve,
                1e-4f);
    EXPECT_NEAR(C_MuveBG::mc_this->mt_bgTrans->localPosition().x, -2 * C_MuveBG::mc_this->m_stepBGMuve,
                1e-4f);
    Seconds(1.1f);
    ExpectPageUsable();

    // Back by one page in portrait, then turned back: as it was.
    Tap(C_MuveBG::mc_this->c_buttonBGMuveLeft);
    ASSERT_TRUE(FramesUntil(TableOpen));
    EXPECT_EQ(Page(), -1);
    Seconds(1.1f);
    ASSERT_NO_FATAL_FAILURE(ToLandscape());
    ExpectSame(SalonLayout(), landscape);
}

TEST_P(GameTurnTest, HomeFromAPortraitVisitOpensAPortraitMenu) {
    ASSERT_NO_FATAL_FAILURE(Visit(3, GetParam().landscapeW, GetParam().landscapeH));
    ASSERT_NO_FATAL_FAILURE(ToPortrait());
    Seconds(0.2f);
    Tap(Button(E_UIEnum::Home));
    ASSERT_TRUE(FramesUntil([this] { return !manager->mg_game->activeSelf(); }));
    ASSERT_TRUE(GateOpens());
    Seconds(2.0f);
    ExpectInTopCorners(E_UIEnum::Quit, E_UIEnum::Setting);
    for (int k = 0; k < C_Meny::_ICONS_PER_PAGE; ++k)
        ExpectOnScreenAndTappable(menu->c_icon.at(k)->gameObject());
    // And the next visit, seated in portrait, has its tray on screen.
    ASSERT_NO_FATAL_FAILURE(Seat(4));
    ExpectPageUsable();
}

INSTANTIATE_TEST_SUITE_P(Turns, GameTurnTest,
                         testing::Values(Turn{"phone", 1280, 720, 720, 1280},
                                         Turn{"tall_phone", 1560, 720, 720, 1560},
                                         Turn{"tablet", 1024, 768, 768, 1024}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
