// The tray and the working instruments in the game scene: every icon on the table's pages picks its own
// working object and that object works the seated character's hair; picks, put-backs and a second visit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Contents/Game/Instruments/C_BubleController.h"
#include "Contents/Game/Instruments/C_Combo.h"
#include "Contents/Game/Instruments/C_HairColor.h"
#include "Contents/Game/Instruments/C_HairExtensions.h"
#include "Contents/Game/Instruments/C_Hairdryer.h"
#include "Contents/Game/Instruments/C_Plaice.h"
#include "Contents/Game/Instruments/C_Scissors.h"
#include "Contents/Game/Instruments/C_Shampoo.h"
#include "Contents/Game/Instruments/C_Shower.h"
#include "Contents/Game/Instruments/C_Towel.h"
#include "Contents/Mananger/HairCatalogue.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Support/SalonFixture.h"

namespace {
using namespace GameTesting;
using Engine::Vector2;

// Drives the salon scene through simulated strokes and taps, then reads the result from the
// strands' transforms and fields. One test walks the table page by page, picks each icon and
// branches on the component its working object carries to choose a gesture and a check. The hair
// keeps its changes from one instrument to the next, so turning and length are compared with
// values read just before the gesture. The other test changes the hair, leaves for the menu and
// seats the same character again to compare with a snapshot taken at the start.
class GameTrayTest : public SalonFixture {
protected:
    // The page an icon lies on: its parent is the table's page anchor "Page_<k>" for page -k.
    static int PageOf(const C_InstrumentButton* icon) {
        // "Page_3" gives -3: the prefix must stand at position 0, and the digits start at index 5.
        // The check on the prefix does not stop the run, so a name without digits there makes stoi
        // throw.
        const std::string name = icon->transform()->parent()->gameObject()->name();
        EXPECT_EQ(name.rfind("Page_", 0), 0u) << name;
        return -std::stoi(name.substr(5));
    }
    // Turning is read from the strand's parent transform, length from the strand's own y scale.
    static float Angle(const C_Hair* h) { return h->mt_transParent->localAngle(); }
    static float Length(const C_Hair* h) { return h->mt_trans->localScale().y; }
    // Back and forth across the strand's middle, pressed all the while.
    static void Rub(const C_Hair* h, Vector2 shift = {}, int passes = 3, bool lift = true) {
        // The middle is taken once, so the path stays put even if the strand turns or shrinks
        // under the tool.
        const Vector2 m = Middle(h) + shift;
        for (int i = 0; i < passes; ++i) {
            // Even passes run left to right and odd ones back, each starting where the last one
            // ended, so the finger never jumps.
            const float dir = i % 2 ? -1.0f : 1.0f;
            Stroke({m.x - 0.15f * dir, m.y}, {m.x + 0.15f * dir, m.y}, 15, false);
        }
        if (lift) Lift(m);
    }
};

TEST_F(GameTrayTest, EveryIconPicksItsOwnInstrumentAndThatInstrumentWorksTheSeatedCharactersHair) {
    ASSERT_NO_FATAL_FAILURE(Visit(0));
    ASSERT_GE(Strands().size(), 3u);
    std::vector<int> ids;
    for (C_InstrumentButton* b : Tray()->c_instrumentButton)
        ids.push_back(b->m_idInstrumet);
    ASSERT_EQ(ids.size(), Tray()->mg_instrument.size()) << "one icon per working object";

    int before = -1;
    for (int page = 0; page >= -6; --page) {
        for (C_InstrumentButton* icon : Tray()->c_instrumentButton) {
            if (PageOf(icon) != page) continue;
            const int id = icon->m_idInstrumet;
            SCOPED_TRACE("instrument " + std::to_string(id));
            // Must be worked out before Pick, which may change the page. After a pan the previous
            // instrument has already been put back, so the check below only holds when both icons
            // share a page.
            const bool samePage = before >= 0 && Page() == page;
            ASSERT_NO_FATAL_FAILURE(Pick(id, page));
            ASSERT_EQ(Working(), std::vector<int>{id});
            if (samePage) {
                EXPECT_TRUE(Icon(before)->_work) << "the previous icon is on its way back";
            }
            before = id;

            Engine::GameObject* tool = Tray()->mg_instrument[id];
            C_Hair* top = TopStrand();
            // m_yScaleHair is the strand's resting length; the scale on its transform can differ
            // from it while a tool pulls.
            const float angle = Angle(top), rest = top->m_yScaleHair;
            if (tool->GetComponent<C_Shampoo>()) {
                const Vector2 m = Middle(top);
                // Start and end are the same point: the finger is held still for 20 frames.
                Stroke(m, m, 20);
                EXPECT_GT(C_BubleController::mc_this->m_countBuble, 0) << "bubbles on the head";
            } else if (auto* shower = tool->GetComponent<C_Shower>()) {
                // The water falls below the head: the head's trigger sits where it lands.
                const Vector2 offset = shower->GetComponent<Engine::Collider2D>()->offset;
                // Shifting the finger by the negated offset brings the trigger onto the strand:
                // with an offset of (0, -0.5) the finger would go 0.5 above the middle.
                Rub(top, offset * -1.0f);
                // The absolute value accepts both 180 and -180, which are the same pose.
                EXPECT_NEAR(std::abs(Angle(top)), 180, 1e-3) << "a wet strand hangs over";
            } else if (tool->GetComponent<C_Combo>()) {
                const Vector2 m = Middle(top);
                Stroke({m.x - 0.1f, m.y}, {m.x + 0.3f, m.y + 0.2f}, 20);
                EXPECT_GT(std::abs(Angle(top) - angle), 1) << "the comb turns the strand";
            } else if (tool->GetComponent<C_Towel>()) {
                // The finger stays down, because letting go restores the lengths and would hide
                // the pull.
                Rub(top, {}, 2, false);
                bool pulled = false;
                for (C_Hair* h : Strands())
                    pulled = pulled || Length(h) != h->m_yScaleHair;
                EXPECT_TRUE(pulled) << "the towel pulls what it holds";
                Lift(Middle(top));
                for (C_Hair* h : Strands())
                    EXPECT_EQ(Length(h), h->m_yScaleHair) << "and lets all go on release";
            } else if (tool->GetComponent<C_Hairdryer>()) {
                const Vector2 m = Middle(top);
                // The dryer is held 0.4 to the right of the strand and no higher than y 0.6: a
                // middle at 0.9 is worked from 0.6, one at 0.3 from 0.3.
                const Vector2 at{m.x + 0.4f, std::min(m.y, 0.6f)};
                Stroke(at, at, 10);
                EXPECT_GT(std::abs(Angle(top) - angle), 1) << "the strand turns away from the dryer";
            } else if (tool->GetComponent<C_Scissors>()) {
                Rub(top, {}, 4);
                EXPECT_LT(top->m_yScaleHair, rest - 0.05f) << "cut";
            } else if (tool->GetComponent<C_HairExtensions>()) {
                Rub(top);
                EXPECT_GT(top->m_yScaleHair, rest) << "grown";
            } else if (auto* curler = tool->GetComponent<C_Plaice>()) {
                Rub(top);
                EXPECT_EQ(top->m_idPlaice, curler->m_idPlase);
            } else if (auto* spray = tool->GetComponent<C_HairColor>()) {
                Rub(top);
                EXPECT_EQ(top->m_idColor, spray->m_idColor);
                EXPECT_EQ(top->ms_hair->sprite->path(),
                          HairCatalogue::Path(top->m_idPlaice, top->m_idColor, top->m_idHair));
            } else {
                // An object with none of the components above fails here instead of passing
                // unchecked.
                ADD_FAILURE() << "working object '" << tool->name() << "' carries no instrument";
            }
        }
    }
    // Pages -4 to -6 are searched too, but with no icon there Pick is not called and the table
    // stays on the last page used.
    EXPECT_EQ(Page(), -3) << "the instruments lie on pages 0 to -3";
}

TEST_F(GameTrayTest, ATapOnThePickedIconPutsItBackAndASecondVisitFindsTheFirstHairdoAgain) {
    ASSERT_NO_FATAL_FAILURE(Visit(0));
    // Values are copied rather than strands remembered, since the work below changes the strands
    // themselves.
    struct First {
        float length;
        std::string sprite;
    };
    std::vector<First> first;
    for (C_Hair* h : Strands())
        first.push_back({Length(h), h->ms_hair->sprite->path()});

    // Scissors (id 5) on page 0: a cut, then a tap on its icon puts them back.
    ASSERT_NO_FATAL_FAILURE(Pick(5, 0));
    Rub(TopStrand(), {}, 4);
    Tap(Icon(5));
    EXPECT_TRUE(Working().empty());
    // The instrument leaves the hand at the tap, but its icon needs time to travel back before
    // _work clears.
    Seconds(0.6f);
    EXPECT_FALSE(Icon(5)->_work);
    EXPECT_EQ(Icon(5)->mt_tarns->localPosition().y, 0) << "back on the table";

    // A spray two pages on; then home and the same character again.
    ASSERT_NO_FATAL_FAILURE(Pick(12, -2));
    C_Hair* sprayed = TopStrand();
    Rub(sprayed);
    // Instrument 12 sprays colour 2. Stopping here if it did not take keeps the later comparison
    // from passing on hair that was never changed.
    ASSERT_EQ(sprayed->m_idColor, 2);
    Tap(C_UIController::mc_this->c_buttons.at(2));  // Home
    ASSERT_TRUE(FramesUntil([this] { return !manager->mg_game->activeSelf(); }));
    ASSERT_TRUE(GateOpens());
    // The spray was still in hand when Home was tapped, so leaving the scene is what put it back.
    EXPECT_TRUE(Working().empty());
    EXPECT_EQ(C_BubleController::mc_this->m_countBuble, 0);
    ASSERT_NO_FATAL_FAILURE(Seat(0));
    // The first visit ended on page -2; a new one starts at the first page.
    EXPECT_EQ(Page(), 0);
    // Equal counts are required before the loop indexes both lists with the same i.
    ASSERT_EQ(Strands().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(Length(Strands()[i]), first[i].length) << "strand " << i;
        EXPECT_EQ(Strands()[i]->ms_hair->sprite->path(), first[i].sprite) << "strand " << i;
    }
}

}  // namespace
