// Pictures of the menu (its first page on every common screen shape, its last page) and of a seated
// character, rendered headless from 4:3 to 19.5:9 and held upright (a phone, a tall phone, a tablet); with
// SALON_SCREENSHOT_DIR set they are also written there.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ostream>
#include <string>

#include "Contents/Meny/C_ArrowMeny.h"
#include "Contents/Meny/C_Icon.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Support/GameFixture.h"

namespace {
using namespace GameTesting;

struct PictureCase {
    const char* file;
    int width, height;
    int page;    // the menu page shown, or -1 for the salon
    int seated;  // the character seated in the salon
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.file;
}

class GamePictureTest : public GameFixture, public testing::WithParamInterface<PictureCase> {};

TEST_P(GamePictureTest, ShowsTheScene) {
    const PictureCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu(c.width, c.height, true));
    // The start-up's length follows real time; from here on a picture repeats (but for the wall clock).
    Engine::Random::InitState(18);
    Seconds(2.0f);
    for (int p = 0; p < c.page; ++p) {
        Tap(menu->c_arrowMenyLeft);
        ASSERT_TRUE(GateOpens());
        Seconds(1.0f);
    }
    if (c.page < 0) {
        Tap(menu->c_icon.at(c.seated));
        ASSERT_TRUE(FramesUntil([this] { return manager->mg_game->activeSelf(); }));
        ASSERT_TRUE(GateOpens());
        Seconds(1.0f);
    }
    const Engine::PixelImage image = Engine::Graphics::ReadPixels();
    ASSERT_EQ(image.width, c.width);
    if (const char* out = std::getenv("SALON_SCREENSHOT_DIR")) {
        EXPECT_TRUE(Engine::Graphics::SavePNG((fs::path(out) / c.file).string()));
    }

    // What should be on screen is: the icons of the page (or the seated character) and the buttons.
    auto onScreen = [&](const Engine::GameObject* o) {
        const Engine::Vector2 p = Pixel(o->transform()->position());
        return p.x > 0 && p.x < c.width && p.y > 0 && p.y < c.height;
    };
    if (c.page >= 0) {
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(onScreen(menu->c_icon[k]->gameObject()), k / 5 == c.page) << "icon " << k;
    } else {
        EXPECT_TRUE(onScreen(manager->mg_player[c.seated]));
        // The seated character covers the screen's middle, so it is not the plain wall there.
        const Engine::Vector2 at = Pixel(manager->mg_player[c.seated]->transform()->Find("Body")->position());
        const Engine::Color body = image.At(static_cast<int>(at.x), static_cast<int>(at.y) + 10);
        EXPECT_LT(body.r + body.g + body.b, 2.9f) << "not blank";
    }
    for (C_Buttons* b : C_UIController::mc_this->c_buttons) {
        const bool salonButton = b->e_enum == E_UIEnum::Home || b->e_enum == E_UIEnum::Photo;
        EXPECT_EQ(b->gameObject()->activeInHierarchy() && onScreen(b->gameObject()),
                  salonButton == (c.page < 0))
            << static_cast<int>(b->e_enum);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, GamePictureTest,
    testing::Values(
        PictureCase{"menu-4x3.png", 1024, 768, 0, 0}, PictureCase{"menu-16x10.png", 1280, 800, 0, 0},
        PictureCase{"menu-16x9.png", 1280, 720, 0, 0}, PictureCase{"menu-19.5x9.png", 1560, 720, 0, 0},
        PictureCase{"menu-page3.png", 1280, 720, 3, 0}, PictureCase{"salon-4x3.png", 1024, 768, -1, 3},
        PictureCase{"salon-16x10.png", 1280, 800, -1, 0}, PictureCase{"salon-16x9.png", 1280, 720, -1, 4},
        PictureCase{"salon-19.5x9.png", 1560, 720, -1, 1}, PictureCase{"menu-portrait.png", 720, 1280, 0, 0},
        PictureCase{"menu-3x4.png", 768, 1024, 0, 0}, PictureCase{"salon-portrait.png", 720, 1280, -1, 0},
        PictureCase{"salon-portrait-9x19.5.png", 720, 1560, -1, 2},
        PictureCase{"salon-3x4.png", 768, 1024, -1, 3}),
    [](const auto& info) {
        std::string name = info.param.file;
        std::string out;
        for (char ch : name.substr(0, name.rfind('.')))
            if (std::isalnum(static_cast<unsigned char>(ch))) out += ch;
        return out;
    });

}  // namespace
