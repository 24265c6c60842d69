// The settings screen in a whole SDK run, through the facade and taps at screen points: the gate before
// it, the callbacks' order, the switches and the stored settings, the tabs and the pages' links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/MirtCenter.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/Screens/GameTopPause.h"
#include "SDK/Views/Screens/Settings/SubViewSettingLegal.h"
#include "SDK/Views/Screens/Settings/SubViewSettingMain.h"
#include "SDK/Views/Screens/Settings/SubViewSettingSupport.h"
#include "Support/ScreensFixture.h"

namespace {
using namespace SdkTesting;
using Engine::PlayerPrefs;
using Mirt::MirtCenter;
using namespace Mirt::SDK::UI;

// Records the pause calls a game-top bar would get.
struct BarSpy : IViewGameTopPause {
    // Kept in call order, so a test can check that the pause comes first and its release second.
    std::vector<bool> calls;
    bool isShowing() const override { return true; }
    void SetPause(bool isPause) override { calls.push_back(isPause); }
};

class SettingsTest : public ScreensFixture {
protected:
    void TearDown() override {
        // The static pointer refers to this fixture's own member, so it is cleared before the rest
        // of the teardown and before the member is destroyed.
        IViewGameTopPause::mi_bar = nullptr;
        ScreensFixture::TearDown();
    }
    void Open() {
        IViewGameTopPause::mi_bar = &bar;
        // A full opening and closing gives three events: before:true, before:false, finish. The
        // last one also records whether the host's collider still blocks the game at that moment,
        // so a plain "finish" proves the block was lifted before the caller was told.
        MirtCenter::Instance()->ShowSetting(
            [this](bool showing) { events.push_back(showing ? "before:true" : "before:false"); },
            [this] { events.push_back(host->mh_collider_2D->enabled() ? "finish:host-on" : "finish"); });
    }
    void OpenPastGate() {
        Open();
        // A fatal assertion inside a helper only returns from that helper; this wrapper stops the
        // caller as well, here and in the tests.
        ASSERT_NO_FATAL_FAILURE(PassGate());
        ASSERT_TRUE(StepUntil([this] { return settings->gameObject()->activeSelf(); }, 20, 1.0f / 30));
        // Waiting for the active screen is not enough: the fader must be gone too before a caller
        // starts tapping.
        ASSERT_TRUE(FaderGone());
    }
    SubViewSettingMain* Main() const {
        // The cast is unchecked and relies on this field holding the main page's concrete type.
        return static_cast<SubViewSettingMain*>(settings->mc_subViewSettingMain);
    }
    // Returns the first button of that kind on the page, or null if the page has none.
    AButton* PageButton(ASubViewSetting* page, EButton kind) const {
        for (AButton* b : page->mmh_buttons)
            if (b->eButton() == kind) return b;
        return nullptr;
    }

    BarSpy bar;
    std::vector<std::string> events;
};

TEST_F(SettingsTest, GateRefusedLeavesItClosedAndTellsTheCallerInOrder) {
    ASSERT_NO_FATAL_FAILURE(Start(720, 1280));
    Open();
    // Checked without a single step in between: the first callback runs inside ShowSetting itself,
    // before the gate is answered.
    EXPECT_EQ(events, (std::vector<std::string>{"before:true"}));
    EXPECT_TRUE(host->mh_collider_2D->enabled()) << "the game is blocked while the gate asks";
    // The gate's routine has to end before its close button is tapped.
    ASSERT_TRUE(StepUntil([this] { return !gate->m_routine; }, 20, 1.0f / 30));
    Tap(gate->mc_butClosed->boxCollider());
    ASSERT_TRUE(StepUntil([this] { return events.size() == 3; }, 20, 1.0f / 30));
    EXPECT_EQ(events, (std::vector<std::string>{"before:true", "before:false", "finish"}));
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    EXPECT_FALSE(host->mh_collider_2D->enabled());
    // The bar is paused and released again even though the settings screen never appeared.
    EXPECT_EQ(bar.calls, (std::vector<bool>{true, false}));
}

TEST_F(SettingsTest, OpensOnTheMainPageAfterTheGateAndClosesWithPlay) {
    ASSERT_NO_FATAL_FAILURE(Start(720, 1280));
    // The stored value is inverted: 1 means off and 0 means on. It is written before the opening
    // so that the page shows it.
    PlayerPrefs::SetInt("mk_musicMirtSetting", 1);  // music stored off
    ASSERT_NO_FATAL_FAILURE(OpenPastGate());
    EXPECT_TRUE(settings->gameObject()->activeInHierarchy());
    EXPECT_EQ(settings->mi_subViewSettingActive, SubViewSettingMain::mi_this);
    EXPECT_TRUE(Main()->gameObject()->activeSelf());
    EXPECT_FALSE(settings->mc_subViewSettingLegal->gameObject()->activeSelf());
    EXPECT_FALSE(Main()->mc_butMusic->m_status);
    // No sound value is stored in this test, and the switch comes up on.
    EXPECT_TRUE(Main()->mc_butSound->m_status);
    EXPECT_EQ(Main()->mc_butMusic->spRen()->color, ButtonSettingSwitch::_COLOR_OFF);
    // Passing the gate sends the caller nothing new; the other two events come only when the
    // screen closes.
    EXPECT_EQ(events, (std::vector<std::string>{"before:true"}));

    Tap(settings->mc_butPlay);
    ASSERT_TRUE(StepUntil([this] { return events.size() == 3; }, 20, 1.0f / 30));
    EXPECT_EQ(events, (std::vector<std::string>{"before:true", "before:false", "finish"}));
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    EXPECT_FALSE(host->mh_collider_2D->enabled());
    EXPECT_EQ(bar.calls, (std::vector<bool>{true, false}));

    // Each opening starts on the main page again.
    events.clear();
    ASSERT_NO_FATAL_FAILURE(OpenPastGate());
    // Leaves another page active at closing, so the next opening has to return to the main page by
    // itself.
    Tap(settings->ml_buttonSubViewType[1]);
    Settle(10);
    Tap(settings->mc_butPlay);
    ASSERT_TRUE(StepUntil([this] { return events.size() == 3; }, 20, 1.0f / 30));
    ASSERT_NO_FATAL_FAILURE(OpenPastGate());
    EXPECT_EQ(settings->mi_subViewSettingActive, SubViewSettingMain::mi_this);
}

TEST_F(SettingsTest, SwitchesSlideAndStoreTheirSetting) {
    ASSERT_NO_FATAL_FAILURE(Start(1280, 720));
    ASSERT_NO_FATAL_FAILURE(OpenPastGate());
    ButtonSettingSwitch* music = Main()->mc_butMusic;
    ButtonSettingSwitch* sound = Main()->mc_butSound;
    ASSERT_TRUE(music->m_status);
    // The knob rests at 0.04 when on and at -0.04 when off, a travel of 0.08.
    EXPECT_FLOAT_EQ(music->mh_transSwitchPoint->localPosition().x, 0.04f);

    // Two quick taps: the second lands while the knob still slides and is dropped.
    Tap(music);
    // There is no settling between the taps. Were this one counted, music would be back on with 0
    // stored, and the checks below would fail.
    Tap(music);
    Settle(10);
    EXPECT_FALSE(music->m_status);
    // The fallback of -1 tells a setting that was never stored from a stored 0 or 1.
    EXPECT_EQ(PlayerPrefs::GetInt("mk_musicMirtSetting", -1), 1);
    EXPECT_FLOAT_EQ(music->mh_transSwitchPoint->localPosition().x, -0.04f);
    EXPECT_FLOAT_EQ(music->m_posXFinish, 0.08f);
    EXPECT_EQ(music->spRen()->color, ButtonSettingSwitch::_COLOR_OFF);
    EXPECT_EQ(music->mh_spRenIcon->color, ButtonSettingSwitch::_COLOR_OFF);
    EXPECT_EQ(music->text()->text, "Music:");
    // The facade must agree with the switch: a stored 1 reads as music off.
    EXPECT_FALSE(MirtCenter::Instance()->GetMusic());

    Tap(sound);
    Settle(10);
    EXPECT_EQ(PlayerPrefs::GetInt("mk_soundMirtSetting", -1), 1);
    // The second tap comes after settling, so it counts and turns the sound on again, unlike the
    // quick pair on music.
    Tap(sound);
    Settle(10);
    EXPECT_EQ(PlayerPrefs::GetInt("mk_soundMirtSetting", -1), 0);
    EXPECT_EQ(sound->spRen()->color, ButtonSettingSwitch::_COLOR_ON);
    EXPECT_TRUE(settings->gameObject()->activeSelf()) << "a switch does not report to the screen";
}

TEST_F(SettingsTest, TabsSwitchPagesAndColourTheirLinks) {
    ASSERT_NO_FATAL_FAILURE(Start(720, 1280));
    ASSERT_NO_FATAL_FAILURE(OpenPastGate());
    const Engine::Color active = MirtViews::This()->GetButtonColorActive();
    const Engine::Color disabled = MirtViews::This()->GetButtonColorDisabled();
    struct Case {
        int tab;
        IASubViewSetting* page;
        ASubViewSetting* shown;
    };
    // The main page is open at the start, so this order makes each tap change the page. It also
    // ends on the main page, which the profile check below relies on.
    const Case cases[] = {{1, SubViewSettingLegal::mi_this, settings->mc_subViewSettingLegal},
                          {2, SubViewSettingSupport::mi_this, settings->mc_subViewSettingSuport},
                          {0, SubViewSettingMain::mi_this, settings->mc_subViewSettingMain}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Tap(settings->ml_buttonSubViewType[c.tab]);
        Settle(10);
        EXPECT_EQ(settings->mi_subViewSettingActive, c.page);
        // All three tabs and pages are checked after each tap, so a page left showing or a link
        // left in the active colour is caught.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(settings->ml_buttonSubViewType[i]->text()->color, i == c.tab ? active : disabled) << i;
            ASubViewSetting* page = i == 0   ? settings->mc_subViewSettingMain
                                    : i == 1 ? settings->mc_subViewSettingLegal
                                             : settings->mc_subViewSettingSuport;
            EXPECT_EQ(page->gameObject()->activeSelf(), page == c.shown) << i;
        }
    }
    // A profile tab does nothing.
    AButton* tab = settings->ml_buttonSubViewType[1];
    const EButton kind = tab->me_button;
    tab->me_button = EButton::_VIEW_SETTING_PROFILE;
    // Called directly with the legal tab retyped for the moment; under its own kind this click
    // would leave the main page. The kind is put back right after.
    settings->OnClick(tab);
    tab->me_button = kind;
    EXPECT_EQ(settings->mi_subViewSettingActive, SubViewSettingMain::mi_this);
}

TEST_F(SettingsTest, PageButtonsOpenTheirPages) {
    ASSERT_NO_FATAL_FAILURE(Start(720, 1280));
    ASSERT_NO_FATAL_FAILURE(OpenPastGate());
    Tap(PageButton(Main(), EButton::_MORE_GAMES));
    Tap(PageButton(Main(), EButton::_SITE));
    Tap(PageButton(Main(), EButton::_RATE));
    Settle(10);
    // The last two buttons are on the support page, so its tab is opened and settled before they
    // are tapped.
    Tap(settings->ml_buttonSubViewType[2]);
    Settle(10);
    Tap(PageButton(settings->mc_subViewSettingSuport, EButton::_PRIVACY_POLICY));
    Tap(PageButton(settings->mc_subViewSettingSuport, EButton::_TERMS_OF_USE));
    Settle(10);
    const std::string review = "https://www.mirtsdk.net/apps/review?id=com.vuvizaz.salon.animals\n";
    // The whole text is compared, so order matters and an extra link fails the test. Privacy
    // policy and terms of use open the same address, hence the review line twice.
    EXPECT_EQ(OpenedUrls(),
              "market://search?q=pub:Vuvizaz\n"
              "https://www.mirtsdk.net/apps/googlePlay/com.vuvizaz.salon.animals\n"
              "market://details?id=com.vuvizaz.salon.animals\n" +
                  review + review);
}

TEST_F(SettingsTest, TabsAreSpacedByTheirMeasuredWidths) {
    ASSERT_NO_FATAL_FAILURE(Start(720, 1280));
    for (bool portrait : {true, false}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        ASSERT_NO_FATAL_FAILURE(Turn(portrait));
        // Two languages give texts of different widths, so positions fixed for one language would
        // not fit the other.
        for (int language : {10, 30}) {
            ASSERT_EQ(Locales::This()->SetLanguageActive(language), language);
            // Choosing the active language is a separate step; this call brings the views' texts
            // and layout up to date before they are measured.
            MirtViews::This()->SetLanguage();
            const float gap = portrait ? 0.028f : 0.055f, start = portrait ? 0.03f : 0.08f;
            float x = start;
            for (ButtonTextLine* tab : settings->ml_buttonSubViewType) {
                // Each tab starts where the previous one ends plus the gap. In portrait, a first
                // tab 0.2 wide would put the second at 0.03 + 0.028 + 0.2 = 0.258.
                EXPECT_NEAR(tab->transform()->localPosition().x, x, 1e-5f) << tab->text()->text;
                EXPECT_NEAR(tab->transform()->localPosition().y, portrait ? -0.23f : -0.27f, 1e-6f);
                EXPECT_EQ(tab->text()->fontSize, portrait ? 44 : 64);
                const float w = MirtViews::This()->GetWidthTextMesh(tab->text());
                // A width of zero would let the spacing and collider checks pass without any text
                // being measured.
                EXPECT_GT(w, 0);
                EXPECT_NEAR(tab->boxCollider()->size.x, w, 1e-5f);
                x += gap + w;
            }
        }
        // The inner loop ends on language 30, so this is the text of that language.
        EXPECT_EQ(settings->ml_buttonSubViewType[0]->text()->text, "Настройки");
        // The play button: centred at the bottom in portrait, in the bar's right end in landscape.
        const Vector3 play = settings->mc_butPlay->transform()->position();
        const Vector3 camera = MirtViews::This()->camera()->transform()->position();
        if (portrait) {
            EXPECT_NEAR(play.x, camera.x, 1e-4f);
            EXPECT_NEAR(play.y, camera.y - 0.76f, 1e-4f);
        } else {
            // xLeft is the left edge relative to the camera, so subtracting it gives the right
            // edge, and the button sits 0.3 inside that.
            EXPECT_NEAR(play.x, camera.x - MirtViews::This()->xLeft() - 0.3f, 1e-4f);
            EXPECT_NEAR(play.y, camera.y + 1 - 0.21f, 1e-4f);
        }
        // Puts language 10 back, so the next orientation does not begin with 30 active.
        ASSERT_EQ(Locales::This()->SetLanguageActive(10), 10);
    }
}

}  // namespace
