// The salon's table pages, its decor and the photo in the game scene: swipes along the counter, dressing the
// seated character with items dragged from their pages, and the photo that ends the visit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Contents/C_Fader.h"
#include "Contents/Game/C_Decor.h"
#include "Contents/Game/C_DecorInit.h"
#include "Contents/Game/C_Photo.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/UI/C_Buttons.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Support/SalonFixture.h"

namespace {
using namespace GameTesting;
using Engine::Vector2;

class GameSalonPagesTest : public SalonFixture {
protected:
    // A swipe along the counter; answers whether the UI source played the scroll click.
    static bool Swipe(float fromX, float toX, float y) {
        C_Saund::mc_this->ma_ui->Stop();
        Stroke({fromX, y}, {toX, y}, 12);
        bool scrolled = false;
        for (int i = 0; i < 40; ++i) {
            const Engine::AudioSource* ui = C_Saund::mc_this->ma_ui;
            scrolled = scrolled || (ui->isPlaying() && ui->clip() && ui->clip()->path() == "Saund/UI/Scroll");
            Frame();
        }
        return scrolled;
    }
    static C_Decor* Item(int index) { return C_DecorInit::mc_this->c_decor.at(index); }
    static Vector2 At(const C_Decor* item) { return item->transform()->position(); }
    static C_Buttons* Button(E_UIEnum e) {
        for (C_Buttons* b : C_UIController::mc_this->c_buttons)
            if (b->e_enum == e) return b;
        return nullptr;
    }
};

TEST_F(GameSalonPagesTest, SwipesAlongTheCounterPanOnePageAndStopAtBothEnds) {
    ASSERT_NO_FATAL_FAILURE(Visit(0));
    ASSERT_NO_FATAL_FAILURE(Pick(5, 0));  // the scissors, put back by the first pan
    struct Case {
        float from, to, y;
        int page;  // after the swipe
        bool scroll;
    } cases[] = {
        {0.3f, 0.22f, -0.8f, 0, false},  // shorter than 0.1
        {0.6f, -0.6f, -0.5f, 0, false},  // above the counter's front
        {-0.6f, 0.6f, -0.8f, 0, false},  // right on page 0: nothing moves, no sound
        {0.6f, -0.6f, -0.8f, -1, true},  // left: the next page
        {0.6f, -0.6f, -0.75f, -2, true}, {-0.6f, 0.6f, -0.9f, -1, true},  // right: back one
    };
    bool panned = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + " at y " + std::to_string(c.y));
        EXPECT_EQ(Swipe(c.from, c.to, c.y), c.scroll);
        ASSERT_TRUE(FramesUntil(TableOpen));
        EXPECT_EQ(Page(), c.page);
        panned = panned || c.scroll;
        EXPECT_EQ(Working().empty(), panned) << "the first pan puts the picked instrument back";
    }
    EXPECT_FALSE(Icon(5)->_work) << "and the scissors are back on the table";
    ASSERT_NO_FATAL_FAILURE(GoToPage(-6));
    EXPECT_FALSE(Swipe(0.6f, -0.6f, -0.8f)) << "left on the last page";
    EXPECT_EQ(Page(), -6);
    Seconds(1.2f);
    EXPECT_FALSE(C_MuveBG::mc_this->c_buttonBGMuveRight->_activ) << "no forward arrow on the last page";
    EXPECT_TRUE(C_MuveBG::mc_this->c_buttonBGMuveLeft->_activ);
}

TEST_F(GameSalonPagesTest, ItemsDraggedOntoTheCharacterFitAndASecondHatSendsTheFirstBack) {
    ASSERT_NO_FATAL_FAILURE(Visit(0));
    const int hat0 = 10, hat1 = 11, glasses = 5;

    ASSERT_NO_FATAL_FAILURE(GoToPage(-6));
    const Vector2 shelf = At(Item(hat0));
    Stroke(shelf, {0, 0.6f}, 20);
    ASSERT_TRUE(FramesUntil(
        [&] { return Item(hat0)->transform()->parent() == C_DecorInit::mc_this->mt_hatsParent[0]; }));
    Seconds(1.0f);
    EXPECT_EQ(C_DecorInit::mc_this->c_hats, Item(hat0));
    EXPECT_EQ(Item(hat0)->transform()->localPosition(), Item(hat0)->m_donePos) << "on the cat's head";

    // A drop low over the counter sends the second hat home.
    const Vector2 second = At(Item(hat1));
    Stroke(second, {0.3f, -0.45f}, 20);
    Seconds(1.0f);
    EXPECT_EQ(Item(hat1)->transform()->parent(), Item(hat1)->mt_startParent);
    EXPECT_EQ(At(Item(hat1)), second) << "back on its shelf";

    // Fitted high, it replaces the first, which flies back to its shelf.
    Stroke(second, {0, 0.6f}, 20);
    Seconds(1.0f);
    EXPECT_EQ(C_DecorInit::mc_this->c_hats, Item(hat1));
    EXPECT_EQ(Item(hat0)->transform()->parent(), Item(hat0)->mt_startParent);
    EXPECT_EQ(At(Item(hat0)), shelf);
    EXPECT_TRUE(C_Variable::mc_this->m_muveDecor);

    // Glasses are a page back; the hat stays on.
    ASSERT_NO_FATAL_FAILURE(GoToPage(-5));
    Stroke(At(Item(glasses)), {0, 0.3f}, 20);
    Seconds(1.0f);
    EXPECT_EQ(C_DecorInit::mc_this->c_glasses, Item(glasses));
    EXPECT_EQ(Item(glasses)->transform()->parent(), C_DecorInit::mc_this->mt_glassesParent[0]);
    EXPECT_EQ(C_DecorInit::mc_this->c_hats, Item(hat1));
}

class GamePhotoTest : public GameSalonPagesTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(GamePhotoTest, ThePhotoFramesTheScreenAndFadesToTheMenuAndWorksAgainNextVisit) {
    const auto [width, height] = GetParam();
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu(width, height, true));
    // The capture draws on its own; the frames in between need no pictures.
    Engine::FrameLoop::Get().hooks().render = nullptr;
    Seconds(2.0f);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        ASSERT_NO_FATAL_FAILURE(Seat(visit));
        Seconds(0.8f);  // Home and Photo slide in
        C_Photo* photo = C_Photo::mc_this;
        ASSERT_NE(photo, nullptr);
        Tap(Button(E_UIEnum::Photo));
        ASSERT_TRUE(FramesUntil([photo] { return photo->m_photto; }, 60)) << "the button's press acts";
        ASSERT_NE(photo->ms_sprite, nullptr);
        const Vector2 size = photo->ms_sprite->size();
        EXPECT_NEAR(size.y, 2.5f, 1e-4);
        EXPECT_NEAR(size.x / size.y, static_cast<float>(width) / height, 1e-3);

        // A second press while it runs changes nothing: the fade still starts about 6.2 s after the first.
        Tap(Button(E_UIEnum::Photo));
        int frames = 2;
        while (!C_Fader::m_isOn && frames < 600) {
            Frame();
            ++frames;
        }
        EXPECT_NEAR(frames * kFrame, 6.2f, 0.15f);
        ASSERT_TRUE(FramesUntil([this] { return !manager->mg_game->activeSelf(); }));
        ASSERT_TRUE(GateOpens());
        EXPECT_FALSE(photo->m_photto);
        Seconds(2.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GamePhotoTest, testing::Values(std::pair{1280, 720}, std::pair{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
