// Pictures of the decor pages, of a dressed animal and of the photo at its tilt with confetti, rendered
// headless at 16:9; with SALON_SCREENSHOT_DIR set they are also written there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>

#include "Contents/Game/C_Decor.h"
#include "Contents/Game/C_DecorInit.h"
#include "Contents/Game/C_Photo.h"
#include "Contents/UI/C_Buttons.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/ParticleSystem.h"
#include "Support/SalonFixture.h"

namespace {
using namespace GameTesting;
using Engine::Vector2;

enum class Scene { Page, Dressed, Photo };

// The file name serves twice: as the name of the written picture and, stripped, as the test name.
struct DressCase {
    const char* file;
    Scene scene;
    int character;
    int page;  // the decor page shown
};

void PrintTo(const DressCase& c, std::ostream* os) {
    *os << c.file;
}

class GameDressPictureTest : public SalonFixture, public testing::WithParamInterface<DressCase> {
protected:
    static C_Decor* Item(int index) { return C_DecorInit::mc_this->c_decor.at(index); }
    // Drags an item from its shelf to a point over the character and waits for its flight to end.
    void Fit(int index, Vector2 to) {
        // Needs the item's page to be showing, since the stroke starts at the item's current
        // position. A fitted item ends under its mt_doneParent, so the parent tells whether the
        // drop was accepted.
        C_Decor* item = Item(index);
        Stroke(item->transform()->position(), to, 20);
        ASSERT_TRUE(FramesUntil([] { return C_Variable::mc_this->m_muveDecor; }));
        Seconds(0.8f);
        ASSERT_EQ(item->transform()->parent(), item->mt_doneParent) << "item " << index << " fitted";
    }
    void Dress() {
        // Each item is dragged from its own page, so the page is turned first. A fatal failure
        // inside a helper only leaves that helper; the wrapper stops this function too.
        ASSERT_NO_FATAL_FAILURE(GoToPage(-4));
        ASSERT_NO_FATAL_FAILURE(Fit(1, {0.2f, 0.3f}));  // the flower
        ASSERT_NO_FATAL_FAILURE(GoToPage(-5));
        ASSERT_NO_FATAL_FAILURE(Fit(7, {0, 0.1f}));  // the star glasses
        ASSERT_NO_FATAL_FAILURE(GoToPage(-6));
        ASSERT_NO_FATAL_FAILURE(Fit(11, {0, 0.6f}));  // the party hat
    }
};

TEST_P(GameDressPictureTest, Shows) {
    const DressCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Visit(c.character, 1280, 720, true));
    if (c.scene == Scene::Page) {
        ASSERT_NO_FATAL_FAILURE(GoToPage(c.page));
        Seconds(1.5f);  // the arrows settle
        // Checks both directions: an item of the shown page must be inside the picture, and an
        // item of another page must be outside it.
        for (int i = 0; i < 15; ++i) {
            const Vector2 p = Pixel(Item(i)->transform()->position());
            const bool onScreen = p.x > 0 && p.x < 1280 && p.y > 0 && p.y < 720;
            EXPECT_EQ(onScreen, Item(i)->f_ChekTable()) << "item " << i << " shows on its own page only";
        }
    } else {
        ASSERT_NO_FATAL_FAILURE(Dress());
        if (c.scene == Scene::Photo) {
            C_Buttons* photo = nullptr;
            // The button is found by its kind, so the test does not depend on the order of the
            // list.
            for (C_Buttons* b : C_UIController::mc_this->c_buttons)
                if (b->e_enum == E_UIEnum::Photo) photo = b;
            Tap(photo);
            ASSERT_TRUE(FramesUntil([] { return C_Photo::mc_this->m_photto; }, 60));
            // Past the tilt, with the third burst of confetti in the air.
            Seconds(3.4f);
            // Taken without its sign, so a tilt to either side passes.
            EXPECT_GT(std::abs(C_Photo::mc_this->mt_photoTrans->localAngle()), 30.0f);
            int live = 0;
            // Summed over all systems, because a single one may have no live particles at this
            // moment.
            for (Engine::ParticleSystem* p : C_Photo::mc_this->mp_particle)
                live += p->particleCount();
            EXPECT_GT(live, 0) << "confetti in the air";
        } else {
            Seconds(1.0f);
            // One item of each kind was fitted, so all three slots must be filled.
            EXPECT_NE(C_DecorInit::mc_this->c_hats, nullptr);
            EXPECT_NE(C_DecorInit::mc_this->c_glasses, nullptr);
            EXPECT_NE(C_DecorInit::mc_this->c_trappings, nullptr);
        }
    }
    // One more frame is run so that the pixels read back show the state just checked.
    Frame();
    const Engine::PixelImage image = Engine::Graphics::ReadPixels();
    ASSERT_EQ(image.width, 1280);
    // Without the variable the picture is still rendered and its width checked, but no file is
    // written.
    if (const char* out = std::getenv("SALON_SCREENSHOT_DIR")) {
        EXPECT_TRUE(Engine::Graphics::SavePNG((fs::path(out) / c.file).string()));
    }
}

// The page is read only for Page cases, so the 0 in the other two rows has no effect.
INSTANTIATE_TEST_SUITE_P(Pictures, GameDressPictureTest,
                         testing::Values(DressCase{"decor-trappings.png", Scene::Page, 3, -4},
                                         DressCase{"decor-glasses.png", Scene::Page, 4, -5},
                                         DressCase{"decor-hats.png", Scene::Page, 1, -6},
                                         DressCase{"salon-dressed.png", Scene::Dressed, 2, 0},
                                         DressCase{"photo.png", Scene::Photo, 2, 0}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             // Test names allow neither dots nor dashes: "decor-hats.png" is cut
                             // to "decor-hats" and then becomes "decorhats". The results must stay
                             // unique within the suite.
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
