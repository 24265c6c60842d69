// Pictures of the salon under the game's fade held half way and of the salon of the visit after a photo,
// rendered headless at 1280x720; with SALON_SCREENSHOT_DIR set they are also written there. Each frame is
// drawn again from the same state with one thing changed, and the two are compared pixel for pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Contents/C_Fader.h"
#include "Contents/Game/C_Photo.h"
#include "Contents/UI/C_Buttons.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Support/SalonFixture.h"

namespace {
using namespace GameTesting;

class GameCoverPictureTest : public SalonFixture {
protected:
    static Engine::PixelImage Drawn() {
        Engine::RenderPass::RenderAll();
        return Engine::Graphics::ReadPixels();
    }
    static void Save(const char* file) {
        if (const char* out = std::getenv("SALON_SCREENSHOT_DIR"))
            EXPECT_TRUE(Engine::Graphics::SavePNG((fs::path(out) / file).string()));
    }
};

TEST_F(GameCoverPictureTest, TheFadeDarkensEveryPixelAsBlendingBlackDoes) {
    ASSERT_NO_FATAL_FAILURE(Visit(2, 1280, 720, true));
    C_Fader* fader = C_Fader::mc_this;
    ASSERT_NE(fader, nullptr);
    ASSERT_NE(fader->m_spRen, nullptr);
    const Engine::PixelImage clear = Drawn();
    fader->gameObject()->SetActive(true);
    fader->m_spRen->color = {0, 0, 0, 0.5f};
    const Engine::PixelImage faded = Drawn();
    Save("salon-fade.png");
    fader->gameObject()->SetActive(false);
    const int a = 128;  // 0.5 in 1/255 steps
    int wrong = 0;
    for (size_t i = 0; i < clear.rgba.size(); i += 4)
        for (size_t k = 0; k < 3; ++k)
            wrong += faded.rgba[i + k] != clear.rgba[i + k] * (255 - a) / 255;
    EXPECT_EQ(wrong, 0);
}

TEST_F(GameCoverPictureTest, TheWallThePhotoLeavesOnStaysUnseenInTheNextVisit) {
    ASSERT_NO_FATAL_FAILURE(Visit(2, 1280, 720, true));
    C_Buttons* photo = nullptr;
    for (C_Buttons* b : C_UIController::mc_this->c_buttons)
        if (b->e_enum == E_UIEnum::Photo) photo = b;
    ASSERT_NE(photo, nullptr);
    Tap(photo);
    ASSERT_TRUE(FramesUntil([] { return C_Photo::mc_this->m_photto; }, 60));
    ASSERT_TRUE(FramesUntil([] { return !C_Photo::mc_this->m_photto; }, 1200)) << "back to the menu";
    ASSERT_TRUE(GateOpens());
    Seconds(2.0f);
    ASSERT_NO_FATAL_FAILURE(Seat(2));
    Engine::GameObject* wall = C_Photo::mc_this->mg_fonBG_0;
    ASSERT_NE(wall, nullptr);
    EXPECT_TRUE(wall->activeSelf()) << "the photo leaves its wall on";
    const Engine::PixelImage after = Drawn();
    Save("salon-after-photo.png");
    wall->SetActive(false);
    const Engine::PixelImage without = Drawn();
    wall->SetActive(true);
    ASSERT_EQ(after.rgba.size(), without.rgba.size());
    size_t differing = 0;
    for (size_t i = 0; i < after.rgba.size(); ++i)
        differing += after.rgba[i] != without.rgba[i];
    EXPECT_EQ(differing, 0u);
}

}  // namespace
