// Pictures of the settings, the language chooser and a legal text, rendered headless in both orientations
// (and the settings once in Japanese and once in Arabic); with SALON_SCREENSHOT_DIR set they are also written
// there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Text/TextBlock.h"
#include "SDK/MirtCenter.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/Screens/Settings/SubViewSettingMain.h"
#include "Support/ScreensFixture.h"

namespace {
using namespace SdkTesting;
using Mirt::MirtCenter;
using namespace Mirt::SDK::UI;

enum class Screen { _SETTINGS, _LANGUAGES, _LEGAL };

// The file name serves both as the name of the saved picture and, without dashes and ending, as
// the name of the test.
struct PictureCase {
    const char* file;
    Screen screen;
    bool portrait;
    int language;
};

// gtest finds this function by the argument's type and uses it in its messages; without it the
// struct would be printed as raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.file;
}

// Uses WithParamInterface because the fixture already brings the gtest base class; TestWithParam
// would add a second one.
class ScreensPictureTest : public ScreensFixture, public testing::WithParamInterface<PictureCase> {
protected:
    // Lets the checks below name places in world units, which the fixture turns into pixels;
    // fractions are cut off to get whole pixel positions.
    Engine::Color PixelAt(const Engine::PixelImage& image, Vector3 world) const {
        const Vector2 p = Pixel(world);
        return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }
};

TEST_P(ScreensPictureTest, ShowsTheScreen) {
    const PictureCase& c = GetParam();
    const int w = c.portrait ? 720 : 1280, h = c.portrait ? 1280 : 720;
    // A fatal failure inside a helper only leaves that helper, so the macro is needed to end this
    // test as well.
    ASSERT_NO_FATAL_FAILURE(Start(w, h, true));
    // The language is switched before the settings open. The call returns the language now active,
    // so a number that was not accepted stops the test here.
    ASSERT_EQ(Locales::This()->SetLanguageActive(c.language), c.language);
    MirtViews::This()->SetLanguage();
    MirtCenter::Instance()->ShowSetting({}, {});
    ASSERT_NO_FATAL_FAILURE(PassGate());
    ASSERT_TRUE(StepUntil([this] { return settings->gameObject()->activeSelf(); }, 20, 1.0f / 30));
    ASSERT_TRUE(FaderGone());
    auto* main = static_cast<SubViewSettingMain*>(settings->mc_subViewSettingMain);
    if (c.screen == Screen::_LANGUAGES) {
        // Looks the button up by its kind, so the order of the buttons on the page does not
        // matter.
        for (AButton* b : main->mmh_buttons)
            if (b->eButton() == EButton::_LANGUAGE) Tap(b);
        ASSERT_TRUE(StepUntil([this] { return languages->gameObject()->activeSelf(); }, 20, 1.0f / 30));
    } else if (c.screen == Screen::_LEGAL) {
        // The legal texts are on another page of the settings. That page is opened first and given
        // time to settle before its first button is tapped.
        Tap(settings->ml_buttonSubViewType[1]);
        Settle(10);
        Tap(settings->mc_subViewSettingLegal->mmh_buttons.at(0));
        ASSERT_TRUE(StepUntil([this] { return legal->gameObject()->activeSelf(); }, 20, 1.0f / 30));
    }
    // A fader still on screen would tint the colours that are compared below.
    ASSERT_TRUE(FaderGone());
    Step(1.0f / 60);
    const Engine::PixelImage image = Engine::Graphics::ReadPixels();
    ASSERT_EQ(image.width, w);
    // Saved before the colours are checked, so the picture is there to look at when a check fails.
    // Without the variable nothing is written.
    if (const char* out = std::getenv("SALON_SCREENSHOT_DIR")) {
        EXPECT_TRUE(Engine::Graphics::SavePNG((fs::path(out) / c.file).string()));
    }

    // Allows a difference of just under 0.03 per channel, about 7 steps of 255, and ignores alpha.
    // A red of 0.28 would still pass for 0.259, but 0.30 would not.
    auto near = [](Engine::Color a, Engine::Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    };
    switch (c.screen) {
        case Screen::_SETTINGS: {
            // The play button's green left of its arrow, and a switch's track in its on colour.
            const Vector3 play = settings->mc_butPlay->transform()->position();
            const Engine::Vector2 size = settings->mc_butPlay->spRen()->size;
            EXPECT_TRUE(near(PixelAt(image, {play.x - size.x * 0.3f, play.y, play.z}),
                             Engine::Color{0.259f, 0.796f, 0.435f}));
            Engine::Transform* track = main->mc_butMusic->spRen()->transform();
            // Multiplied by the track's world scale, so the sample stays at the same spot on the
            // track however large the layout draws it. The colour check also relies on the music
            // switch being on when the settings open.
            const float left = -0.05f * track->lossyScale().x;  // between the track's left end and the knob
            EXPECT_TRUE(
                near(PixelAt(image, {track->position().x + left, track->position().y, track->position().z}),
                     ButtonSettingSwitch::_COLOR_ON));
            break;
        }
        case Screen::_LANGUAGES: {
            // The active language's button in the active colour, at its right end.
            LanguagesButton* active = languages->mc_buttonLanguageActive;
            ASSERT_NE(active, nullptr);
            const Vector3 at = active->transform()->position();
            // The offset of 0.38 is measured in the list's own units, so it shrinks with the list:
            // at a scale of 0.5 the sample lies 0.19 to the right of the button's position.
            const float scale = languages->mh_transListButtonsLanguages->localScale().x;
            EXPECT_TRUE(near(PixelAt(image, {at.x + 0.38f * scale, at.y, at.z}),
                             MirtViews::This()->GetButtonColorActive()));
            break;
        }
        case Screen::_LEGAL: {
            // Dark text somewhere on the body's first lines, white beside it.
            const Vector3 body = legal->mh_transBody->position();
            // Samples a grid of roughly 80 by 12 points, going right and down from the text's left
            // edge, and counts those with a low red value. More than 20 of some 960 must be dark,
            // which proves that text is drawn without depending on the exact place of any letter.
            int dark = 0;
            const float left = body.x - legal->mh_textBody->width / 2;
            for (float x = 0; x < 0.4f; x += 0.005f)
                for (float y = 0.0f; y < 0.12f; y += 0.01f)
                    if (PixelAt(image, {left + x, body.y - y, body.z}).r < 0.5f) ++dark;
            EXPECT_GT(dark, 20);
            // The left edge is given relative to the camera, so the camera's position is added;
            // 0.02 more lands just inside the picture. White there shows that the dark samples are
            // letters and not a dark page.
            const Vector3 camera = MirtViews::This()->camera()->transform()->position();
            EXPECT_TRUE(
                near(PixelAt(image, {camera.x + MirtViews::This()->xLeft() + 0.02f, camera.y, camera.z}),
                     Engine::Color{1, 1, 1}));
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensPictureTest,
                         testing::Values(PictureCase{"settings-portrait.png", Screen::_SETTINGS, true, 10},
                                         PictureCase{"settings-landscape.png", Screen::_SETTINGS, false, 10},
                                         PictureCase{"settings-japanese.png", Screen::_SETTINGS, true, 22},
                                         PictureCase{"settings-arabic.png", Screen::_SETTINGS, false, 1},
                                         PictureCase{"languages-portrait.png", Screen::_LANGUAGES, true, 10},
                                         PictureCase{"languages-landscape.png", Screen::_LANGUAGES, false,
                                                     10},
                                         PictureCase{"legal-portrait.png", Screen::_LEGAL, true, 10},
                                         PictureCase{"legal-landscape.png", Screen::_LEGAL, false, 10}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             std::string out;
                             for (char ch : name.substr(0, name.find('.')))
                                 if (ch != '-') out += ch;
                             return out;
                         });

}  // namespace
