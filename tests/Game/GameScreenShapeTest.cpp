// The menu and the salon laid out on screens of every common shape, from 4:3 to 19.5:9: the shop's entrance,
// the mirror and the seated character centred, every tray icon and decor item on screen and clear of the
// aquarium on each of its pages, and the game buttons and pan arrows at the screen's edges.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "Contents/Game/C_ButtonBGMuve.h"
#include "Contents/UI/C_Buttons.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Physics/Collider2D.h"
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
    // Half the screen's width in world units (the camera shows 2 units of height).
    static float HalfWidth() {
        return static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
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
    for (int k = 0; k < C_Meny::_ICONS_PER_PAGE; ++k) {
        const float x = menu->c_icon.at(k)->transform()->position().x;
        EXPECT_LT(std::abs(x - MiddleX(town)), 0.4f) << "icon " << k;
    }

    ASSERT_NO_FATAL_FAILURE(Seat(4));
    EXPECT_NEAR(MiddleX(Drawn(Engine::GameObject::Find("Salon/Room/Mirror"))), 0.0f, 0.01f);
    EXPECT_NEAR(manager->mg_player[seated]->transform()->Find("Body")->position().x, 0.0f, 0.01f);
    for (C_Buttons* b : C_UIController::mc_this->c_buttons) {
        if (b->e_enum != E_UIEnum::Home && b->e_enum != E_UIEnum::Photo) continue;
        Seconds(1.0f);  // they slide in with the salon
        ExpectAtEdge(Drawn(b->gameObject()), b->e_enum == E_UIEnum::Home ? -1 : 1, 0.1f, "game button");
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
        }
        if (page < 0)
            ExpectAtEdge(Drawn(C_MuveBG::mc_this->c_buttonBGMuveLeft->gameObject()), -1, 0.2f, "back arrow");
        if (page > C_MuveBG::kLastPage)
            ExpectAtEdge(Drawn(C_MuveBG::mc_this->c_buttonBGMuveRight->gameObject()), 1, 0.2f,
                         "forward arrow");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GameScreenShapeTest,
                         testing::Values(Screen{"4x3", 1024, 768}, Screen{"16x10", 1280, 800},
                                         Screen{"16x9", 1280, 720}, Screen{"2x1", 1440, 720},
                                         Screen{"19_5x9", 1560, 720}),
                         [](const auto& info) { return std::string("s") + info.param.name; });

}  // namespace
