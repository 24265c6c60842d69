// The menu and the salon laid out on screens of every common shape, landscape from 4:3 to 19.5:9 and the
// same held upright: the shop's entrance, the mirror and the seated character centred, every tray icon and
// decor item on screen, clear of the aquarium and tappable on each of its pages, the game buttons and pan
// arrows at the screen's edges, the game buttons in its top corners, and no button over an icon or another
// button.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "Contents/Game/C_ButtonBGMuve.h"
#include "Contents/Meny/C_ArrowMeny.h"
#include "Contents/UI/C_Buttons.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Support/SalonFixture.h"

namespace {
using namespace GameTesting;

struct Screen {
    const char* name;
    int width, height;
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

class GameScreenShapeTest : public SalonFixture, public testing::WithParamInterface<Screen> {
protected:
    // Half the screen's height and width in world units, as the game camera shows them.
    static float HalfHeight() { return Engine::Camera::main()->orthographicSize; }
    static float HalfWidth() {
        return HalfHeight() * static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
    }
    static bool Portrait() { return GetParam().width < GetParam().height; }
    // Inside the screen, top and bottom too.
    static void ExpectOnScreen(const Engine::Bounds2D& b, const std::string& what) {
        ASSERT_FALSE(b.empty()) << what;
        EXPECT_GE(b.min.x, -HalfWidth() - 1e-4f) << what;
        EXPECT_LE(b.max.x, HalfWidth() + 1e-4f) << what;
        EXPECT_GE(b.min.y, -HalfHeight() - 1e-4f) << what;
        EXPECT_LE(b.max.y, HalfHeight() + 1e-4f) << what;
    }
    // A game button in a top corner: at its side's edge, and as near the top as on a landscape screen.
    static void ExpectInTopCorner(const C_Buttons* b, int side) {
        const Engine::Bounds2D drawn = Drawn(b->gameObject());
        const std::string what = b->gameObject()->name();
        ExpectOnScreen(drawn, what);
        ExpectAtEdge(drawn, side, 0.1f, what.c_str());
        EXPECT_LT(HalfHeight() - drawn.max.y, 0.1f) << what << " is not at the top";
    }
    // The press lands on it: it is what a tap on its middle finds.
    static void ExpectTappable(const Engine::GameObject* o, const std::string& what) {
        const Engine::Vector3 p = o->transform()->position();
        const Engine::Collider2D* hit = Engine::Physics2D::OverlapPoint({p.x, p.y});
        EXPECT_TRUE(hit && hit->gameObject() == o)
            << what << " is covered by " << (hit ? hit->gameObject()->name() : "nothing");
    }
    // The drawn boxes of every shown game button: none overlaps another or anything in `others`.
    static void ExpectButtonsClear(const std::vector<const Engine::GameObject*>& others) {
        std::vector<const C_Buttons*> shown;
        for (const C_Buttons* b : C_UIController::mc_this->c_buttons)
            if (b->gameObject()->activeInHierarchy() && !Drawn(b->gameObject()).empty()) shown.push_back(b);
        ASSERT_GE(shown.size(), 2u);
        for (size_t i = 0; i < shown.size(); ++i) {
            const Engine::Bounds2D mine = Drawn(shown[i]->gameObject());
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(mine.Overlaps(Drawn(shown[j]->gameObject())))
                    << shown[i]->gameObject()->name() << " over " << shown[j]->gameObject()->name();
            for (const Engine::GameObject* o : others)
                EXPECT_FALSE(mine.Overlaps(Drawn(o)))
                    << shown[i]->gameObject()->name() << " over " << o->name();
        }
    }
    static const C_Buttons* Button(E_UIEnum e) {
        for (const C_Buttons* b : C_UIController::mc_this->c_buttons)
            if (b->e_enum == e) return b;
        return nullptr;
    }
    static Engine::Bounds2D Drawn(const Engine::GameObject* o) {
        const auto* r = o ? o->GetComponentInChildren<Engine::SpriteRenderer>() : nullptr;
        return r ? r->bounds() : Engine::Bounds2D{};
    }
    static float MiddleX(const Engine::Bounds2D& b) { return 0.5f * (b.min.x + b.max.x); }
    // Inside the screen, with its outer side no further than `reach` from the edge on `side` (-1 or +1).
    static void ExpectAtEdge(const Engine::Bounds2D& b, int side, float reach, const char* what) {
        const float w = HalfWidth();
        ASSERT_FALSE(b.empty()) << what;
        EXPECT_GE(b.min.x, -w) << what;
        EXPECT_LE(b.max.x, w) << what;
        const float gap = side < 0 ? b.min.x + w : w - b.max.x;
        EXPECT_LT(gap, reach) << what << " stands " << gap << " from its edge";
    }
};

TEST_P(GameScreenShapeTest, TheMenuAndTheSalonAreCentredWithTheirButtonsAtTheEdges) {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu(GetParam().width, GetParam().height));
    Seconds(2.0f);  // the icons slide in
    // The shop's entrance is the middle of the town picture: the first page's icons stand inside it.
    const Engine::Bounds2D town = Drawn(Engine::GameObject::Find("Menu/Background/Picture"));
    ASSERT_FALSE(town.empty());
    EXPECT_NEAR(MiddleX(town), 0.0f, 0.01f);
    std::vector<const Engine::GameObject*> menuItems;
    for (int k = 0; k < C_Meny::_ICONS_PER_PAGE; ++k) {
        const Engine::GameObject* icon = menu->c_icon.at(k)->gameObject();
        EXPECT_LT(std::abs(icon->transform()->position().x - MiddleX(town)), 0.4f) << "icon " << k;
        ExpectOnScreen(Drawn(icon), icon->name());
        ExpectTappable(icon, icon->name());
        menuItems.push_back(icon);
    }
    const Engine::GameObject* forward = menu->c_arrowMenyLeft->gameObject();
    ExpectTappable(forward, "the menu's forward arrow");
    menuItems.push_back(forward);
    ExpectInTopCorner(Button(E_UIEnum::Quit), -1);
    ExpectInTopCorner(Button(E_UIEnum::Setting), 1);
    for (E_UIEnum e : {E_UIEnum::Quit, E_UIEnum::Setting})
        ExpectTappable(Button(e)->gameObject(), Button(e)->gameObject()->name());
    ExpectButtonsClear(menuItems);

    ASSERT_NO_FATAL_FAILURE(Seat(4));
    EXPECT_NEAR(MiddleX(Drawn(Engine::GameObject::Find("Salon/Room/Mirror"))), 0.0f, 0.01f);
    EXPECT_NEAR(manager->mg_player[seated]->transform()->Find("Body")->position().x, 0.0f, 0.01f);
    Seconds(1.0f);  // the game buttons slide in with the salon
    ExpectInTopCorner(Button(E_UIEnum::Home), -1);
    ExpectInTopCorner(Button(E_UIEnum::Photo), 1);
    for (E_UIEnum e : {E_UIEnum::Home, E_UIEnum::Photo})
        ExpectTappable(Button(e)->gameObject(), Button(e)->gameObject()->name());
    if (Portrait()) {
        // Above the mirror, which a landscape screen's corners reach into.
        ExpectButtonsClear({Engine::GameObject::Find("Salon/Room/Mirror")});
    }

    // Pages 0 to -3 hold the tray, -4 to -6 the decor; the back arrow shows from page -1 on, the forward one
    // up to page -5. Nothing on the counter is drawn across the aquarium, which pans with the room.
    for (int page = 0; page >= C_MuveBG::kLastPage; --page) {
        ASSERT_NO_FATAL_FAILURE(GoToPage(page));
        Seconds(1.1f);  // the arrows slide in
        const Engine::Bounds2D aquarium = Drawn(Engine::GameObject::Find("Salon/Room/Aquarium"));
        ASSERT_FALSE(aquarium.empty());
        const Engine::GameObject* anchor = C_MuveBG::mc_this->mt_instrument.at(-page)->gameObject();
        const auto items = anchor->GetComponentsInChildren<Engine::Collider2D>();
        ASSERT_FALSE(items.empty()) << "page " << page;
        std::vector<const Engine::GameObject*> pageItems;
        for (const Engine::Collider2D* item : items) {
            Engine::Bounds2D b;
            // The glare only twinkles over an item's corner while it waits; it is not what stands there.
            for (const auto* r : item->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>())
                if (r->gameObject()->name() != "Glare" && !r->bounds().empty())
                    b.Add(r->bounds().min), b.Add(r->bounds().max);
            const std::string what = item->gameObject()->name() + " on page " + std::to_string(page);
            ASSERT_FALSE(b.empty()) << what;
            // Clear of the screen's sides by the page's margin.
            const float inside = HalfWidth() - C_MuveBG::kPageMargin + 1e-3f;
            EXPECT_GE(b.min.x, -inside) << what;
            EXPECT_LE(b.max.x, inside) << what;
            EXPECT_FALSE(b.Overlaps(aquarium)) << what << " is drawn across the aquarium";
            EXPECT_GE(b.min.y, -HalfHeight()) << what;
            if (page >= -3) ExpectTappable(item->gameObject(), what);
            pageItems.push_back(item->gameObject());
        }
        if (page < 0)
            ExpectAtEdge(Drawn(C_MuveBG::mc_this->c_buttonBGMuveLeft->gameObject()), -1, 0.2f, "back arrow");
        if (page > C_MuveBG::kLastPage)
            ExpectAtEdge(Drawn(C_MuveBG::mc_this->c_buttonBGMuveRight->gameObject()), 1, 0.2f,
                         "forward arrow");
        for (const C_ButtonBGMuve* arrow :
             {C_MuveBG::mc_this->c_buttonBGMuveLeft, C_MuveBG::mc_this->c_buttonBGMuveRight})
            if (arrow->_activ) {
                ExpectTappable(arrow->gameObject(), "pan arrow on page " + std::to_string(page));
                pageItems.push_back(arrow->gameObject());
            }
        ExpectButtonsClear(pageItems);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GameScreenShapeTest,
                         testing::Values(Screen{"4x3", 1024, 768}, Screen{"16x10", 1280, 800},
                                         Screen{"16x9", 1280, 720}, Screen{"2x1", 1440, 720},
                                         Screen{"19_5x9", 1560, 720}, Screen{"3x4", 768, 1024},
                                         Screen{"10x16", 800, 1280}, Screen{"9x16", 720, 1280},
                                         Screen{"9x16_fullhd", 1080, 1920}, Screen{"9x19_5", 720, 1560}),
                         [](const auto& info) { return std::string("s") + info.param.name; });

}  // namespace
