// The language chooser opened from the settings in a whole SDK run: one button per language, a tap that
// switches the language at once and saves it, the other screens re-texted on closing only when the language
// changed, and the list laid out on screen in both orientations.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Text/TextLanguage.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/MirtCenter.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/Screens/Settings/SubViewSettingMain.h"
#include "SDK/Views/Screens/ViewAppQuitTry.h"
#include "Support/ScreensFixture.h"

namespace {
using namespace SdkTesting;
using Engine::PlayerPrefs;
using Mirt::MirtCenter;
using namespace Mirt::SDK::UI;

// Helpers that drive the chooser through real taps. Those with ASSERT checks return early on
// failure, so the tests wrap them in ASSERT_NO_FATAL_FAILURE to stop as well.
class LanguagesTest : public ScreensFixture {
protected:
    void OpenChooser() {
        MirtCenter::Instance()->ShowSetting({}, {});
        ASSERT_NO_FATAL_FAILURE(PassGate());
        ASSERT_TRUE(StepUntil([this] { return settings->gameObject()->activeSelf(); }, 20, 1.0f / 30));
        // The wait matters because a visible fader can swallow the tap that follows.
        ASSERT_TRUE(FaderGone());
        auto* main = static_cast<SubViewSettingMain*>(settings->mc_subViewSettingMain);
        // If no button has the language type, nothing is tapped and the wait below runs out, which
        // fails the helper.
        for (AButton* b : main->mmh_buttons)
            if (b->eButton() == EButton::_LANGUAGE) Tap(b);
        ASSERT_TRUE(StepUntil([this] { return languages->gameObject()->activeSelf(); }, 20, 1.0f / 30));
        ASSERT_TRUE(FaderGone());
        EXPECT_FALSE(settings->gameObject()->activeSelf()) << "the settings pause under the chooser";
    }
    // Gives null for an id that has no button; the tests use the result directly, so they ask for
    // ids they expect in the list.
    LanguagesButton* ButtonOf(int id) const {
        for (LanguagesButton* b : languages->ml_buttonLanguageItems)
            if (b->languageID() == id) return b;
        return nullptr;
    }
    void Close() {
        Tap(languages->mc_butQuit);
        ASSERT_TRUE(StepUntil([this] { return !languages->gameObject()->activeSelf(); }, 20, 1.0f / 30));
        ASSERT_TRUE(FaderGone());
    }
    std::string QuitTitle() const {
        return static_cast<ViewAppQuitTry*>(ViewAppQuitTry::This())->mh_textTitle1->text;
    }
    // Plants a marker text. If the marker is still there after closing, the screen was not
    // re-texted.
    void SetQuitTitle(const std::string& text) {
        static_cast<ViewAppQuitTry*>(ViewAppQuitTry::This())->mh_textTitle1->text = text;
    }
};

TEST_F(LanguagesTest, ChoosingALanguageReTextsEveryScreenAndSavesIt) {
    ASSERT_NO_FATAL_FAILURE(Start(720, 1280));
    ASSERT_NO_FATAL_FAILURE(OpenChooser());
    const auto& available = Locales::This()->languagesAvailable();
    ASSERT_EQ(languages->ml_buttonLanguageItems.size(), available.size());
    ASSERT_GE(available.size(), 15u);
    for (size_t i = 0; i < available.size(); ++i) {
        LanguagesButton* b = languages->ml_buttonLanguageItems[i];
        EXPECT_EQ(b->languageID(), available[i].first);
        EXPECT_EQ(b->mh_sprFlag->sprite, available[i].second.flag());
        EXPECT_FALSE(b->text()->text.empty());
    }
    EXPECT_EQ(ButtonOf(30)->text()->text, "Русский");
    EXPECT_EQ(languages->mh_textTitle->text, "Choose a language");
    const Engine::Color active = MirtViews::This()->GetButtonColorActive();
    EXPECT_EQ(languages->mc_buttonLanguageActive, ButtonOf(10));
    EXPECT_EQ(ButtonOf(10)->spRen()->color, active);

    Tap(ButtonOf(15));
    Settle(10);
    EXPECT_EQ(Locales::This()->GetLanguage(), 15);
    EXPECT_EQ(PlayerPrefs::GetInt("mk_languageMirtCenter", -1), 15);
    EXPECT_EQ(Engine::TextLanguage::Get(), Engine::SystemLanguage::German) << "text is drawn for German";
    EXPECT_EQ(languages->mh_textTitle->text, "Sprache wählen");
    EXPECT_EQ(ButtonOf(15)->spRen()->color, active);
    EXPECT_EQ(ButtonOf(10)->spRen()->color, MirtViews::This()->GetButtonColorDisabled());
    EXPECT_EQ(settings->ml_buttonSubViewType[0]->text()->text, "Settings") << "the others wait for the close";

    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_TRUE(settings->gameObject()->activeSelf());
    EXPECT_EQ(settings->ml_buttonSubViewType[0]->text()->text, "Einstellungen");
    EXPECT_EQ(QuitTitle(), Locales::This()->GetLocale("AppQuitTrytitle1"));
    EXPECT_NE(QuitTitle(), "Leaving so soon?");
    auto* main = static_cast<SubViewSettingMain*>(settings->mc_subViewSettingMain);
    EXPECT_EQ(main->mh_butLanguageFlag->sprite, Locales::This()->GetLanguageFlag(15));
}

// Closing compares the language with the one at opening, not whether something was tapped: going
// from 10 to 22 and back to 10 counts as no change.
TEST_F(LanguagesTest, TheSameLanguageAtTheCloseReTextsNothing) {
    ASSERT_NO_FATAL_FAILURE(Start(720, 1280));
    ASSERT_NO_FATAL_FAILURE(OpenChooser());
    SetQuitTitle("untouched");
    // The active language: nothing happens, not even the chooser's own texts.
    languages->mh_textTitle->text = "untouched";
    Tap(ButtonOf(10));
    Settle(10);
    EXPECT_EQ(languages->mh_textTitle->text, "untouched");
    // There and back again before closing.
    Tap(ButtonOf(22));
    Settle(10);
    // Shows that the switch to 22 really happened, so the untouched title at the end is not due to
    // a missed tap.
    EXPECT_EQ(languages->mh_textTitle->text, Locales::This()->GetLocale("LanguageslanChoose"));
    EXPECT_EQ(Locales::This()->GetLanguage(), 22);
    Tap(ButtonOf(10));
    Settle(10);
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_EQ(QuitTitle(), "untouched");
    // Each switch is saved at once, so the return to 10 must have replaced the stored 22.
    EXPECT_EQ(PlayerPrefs::GetInt("mk_languageMirtCenter", -1), 10);
}

// The chooser is not opened here; its buttons are laid out on a turn even while it is closed.
TEST_F(LanguagesTest, EveryButtonLiesOnScreenInBothOrientations) {
    ASSERT_NO_FATAL_FAILURE(Start(720, 1280));
    const Vector3 camera = MirtViews::This()->camera()->transform()->position();
    for (bool portrait : {true, false}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        ASSERT_NO_FATAL_FAILURE(Turn(portrait));
        // The left edge is negative, so its negation is half the view width. It is read after the
        // turn because the width depends on the orientation.
        const float halfWidth = -MirtViews::This()->xLeft();
        const auto& items = languages->ml_buttonLanguageItems;
        ASSERT_GE(items.size(), 15u);
        // One scale on the list's parent shrinks all the buttons together. The bounds keep it from
        // growing past its limit or becoming too small to read.
        const float scale = languages->mh_transListButtonsLanguages->localScale().x;
        EXPECT_LE(scale, portrait ? 0.64f : 1.0f);
        EXPECT_GT(scale, 0.3f);
        for (size_t i = 0; i < items.size(); ++i) {
            const Vector3 local = items[i]->transform()->localPosition();
            const float n = static_cast<float>(i);
            if (portrait) {
                EXPECT_FLOAT_EQ(local.x, 0);
                // Portrait uses a single column with a spacing of 0.25; button 2 lies at -0.25 * 2
                // - 0.68 = -1.18.
                EXPECT_FLOAT_EQ(local.y, -0.25f * n - 0.68f);
            } else {
                EXPECT_FLOAT_EQ(local.x, i % 2 == 0 ? -0.55f : 0.55f);
                // Landscape uses two columns. The integer division happens before the cast and
                // puts two buttons in each row: button 3 is in row 1, at x 0.55 and y -0.25 - 0.61
                // = -0.86.
                EXPECT_FLOAT_EQ(local.y, -0.25f * static_cast<float>(i / 2) - 0.61f);
            }
            const Vector3 at = items[i]->transform()->position();
            // The local positions above are unscaled, but the edges are compared in world units,
            // so the button size needs the list's scale.
            const float halfW = LanguagesButton::_SIZE.x * scale / 2,
                        halfH = LanguagesButton::_SIZE.y * scale / 2;
            // The lower edge of the view lies 1 unit below the camera, so this catches a list that
            // runs off the bottom.
            EXPECT_GE(at.y - halfH, camera.y - 1) << i;
            EXPECT_GE(at.x - halfW, camera.x - halfWidth) << i;
            EXPECT_LE(at.x + halfW, camera.x + halfWidth) << i;
            // The collider keeps the full unscaled size, since the parent's scale already applies
            // to it.
            EXPECT_EQ(items[i]->boxCollider()->size, LanguagesButton::_SIZE);
        }
        const Vector3 close = languages->mc_butQuit->transform()->position();
        // The close button hangs on the right edge, so its x is measured inwards from there and
        // moves with the width, while its y is measured from the camera's centre.
        EXPECT_NEAR(close.x, camera.x + halfWidth - (portrait ? 0.08f : 0.21f), 1e-4f);
        EXPECT_NEAR(close.y, camera.y + (portrait ? 0.88f : 0.8f), 1e-4f);
    }
}

}  // namespace
