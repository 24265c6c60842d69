// The game scene's flow played headless through the real scenes: the first fade, the menu's pages and
// arrows, seating a character, Home, Quit and Setting through the SDK, and the sound switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Contents/Mananger/C_Saund.h"
#include "Contents/Meny/C_ArrowMeny.h"
#include "Contents/Meny/C_Icon.h"
#include "Contents/Player/C_Player.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Platform/Application.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "SDK/MirtCenter.h"
#include "SDK/Views/Base/ParentControlButton.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/Screens/ViewAppQuitTry.h"
#include "SDK/Views/Screens/ViewParentControl.h"
#include "SDK/VuviZaz.h"
#include "Support/GameFixture.h"

namespace {
using namespace GameTesting;

// Counts the interstitials the game asks for; answers like the facade does while they are off.
struct AdsSpy : Mirt::VuviZaz {
    int interstitials = 0;
    void InterstitialShow(Mirt::DL_OnBeforeShowing before, Mirt::DL_OnInterstitialClosed closed) override {
        // Counts first, then hands both callbacks to the base class; a spy that only counted would
        // drop them, and the game would wait for answers that never come.
        ++interstitials;
        VuviZaz::InterstitialShow(std::move(before), std::move(closed));
    }
};

class GameFlowTest : public GameFixture {
protected:
    // The global facade pointer must not outlive its target, the fixture's own spy, so it is put
    // back before the base teardown runs. A test that never called SpyOnAds fails the comparison,
    // and the null in `real` is not written over the facade.
    void TearDown() override {
        if (Mirt::VuviZaz::mi_this == &ads) Mirt::VuviZaz::mi_this = real;
        GameFixture::TearDown();
    }
    // Saves whichever facade is installed at this moment, so call it once per test, after the
    // launch: a second call would save the spy itself as `real`.
    void SpyOnAds() {
        real = Mirt::VuviZaz::mi_this;
        Mirt::VuviZaz::mi_this = &ads;
    }
    // First button with this enum, or null when there is none. The tests use the result unchecked,
    // so they may ask only for buttons the controller holds.
    C_Buttons* Button(E_UIEnum e) const {
        for (C_Buttons* b : C_UIController::mc_this->c_buttons)
            if (b->e_enum == e) return b;
        return nullptr;
    }
    // The arrow's place on its curve: 0 hidden, 1 shown.
    static bool Shown(const C_ArrowMeny* arrow) {
        // An arrow still sliding is neither Shown nor Hidden, so callers let the slide finish
        // before asking either.
        return std::abs(arrow->transform()->localPosition().x - arrow->ac_xMuve.Evaluate(1)) < 1e-4f;
    }
    static bool Hidden(const C_ArrowMeny* arrow) {
        return std::abs(arrow->transform()->localPosition().x - arrow->ac_xMuve.Evaluate(0)) < 1e-4f;
    }
    // Taps an arrow and waits until the menu opens again.
    void Step(C_ArrowMeny* arrow) {
        Tap(arrow);
        // Also proves that the tap was taken: with a gate that never closed, the wait below would
        // succeed at once and tell nothing.
        ASSERT_FALSE(Gate()) << "a page step locks the menu";
        ASSERT_TRUE(GateOpens());
    }
    // Taps character id's icon and waits until the salon is open to taps.
    void Choose(int id) {
        // The icon's page must already be on screen, since the tap goes to where the icon is. With
        // five icons a page, id 19 needs three forward steps first.
        Tap(menu->c_icon.at(id));
        // An open gate alone does not tell the menu from the salon, so wait for the salon object
        // to come on and only then for the gate.
        ASSERT_TRUE(FramesUntil([this] { return manager->mg_game->activeSelf(); }));
        ASSERT_TRUE(GateOpens());
        Seconds(0.8f);  // Home and Photo slide in
    }
    // Returns every active character, not just the first, so comparing with {19} proves both who
    // sits and that nobody else does.
    std::vector<int> SeatedCharacters() const {
        std::vector<int> on;
        for (size_t i = 0; i < manager->mg_player.size(); ++i)
            if (manager->mg_player[i]->activeSelf()) on.push_back(static_cast<int>(i));
        return on;
    }

    AdsSpy ads;
    Mirt::IVuviZaz* real = nullptr;
};

TEST_F(GameFlowTest, FirstFadeOpensTheMenuWithoutAnInterstitial) {
    // Launch, unlike LaunchToMenu, returns while the gate is still closed, which this test needs.
    // A fatal assertion inside a helper leaves only the helper; the wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(Launch());
    SpyOnAds();
    EXPECT_FALSE(Gate());
    EXPECT_TRUE(C_Fader::mc_this->gameObject()->activeSelf());
    // A tap during the fade-in does nothing.
    Seconds(0.8f);
    Tap(menu->c_icon[0]);
    // Gives a wrongly accepted tap time to show; the same check is repeated once the gate has
    // opened.
    Seconds(0.5f);
    EXPECT_FALSE(manager->mg_game->activeSelf());
    ASSERT_TRUE(GateOpens());
    EXPECT_FALSE(C_Fader::mc_this->gameObject()->activeSelf());
    EXPECT_EQ(ads.interstitials, 0);
    EXPECT_FALSE(manager->mg_game->activeSelf());
    for (C_Buttons* b : {Button(E_UIEnum::Quit), Button(E_UIEnum::Setting)})
        EXPECT_TRUE(b->gameObject()->activeInHierarchy());
    EXPECT_FALSE(Button(E_UIEnum::Home)->_activ);
    Seconds(2.0f);
    EXPECT_TRUE(Shown(menu->c_arrowMenyLeft));
    EXPECT_TRUE(Hidden(menu->c_arrowMenyRight));
    // Resting x of the page's five icons: the first four alternate between two columns and the
    // fifth sits in the centre.
    const float rest[] = {-0.24f, 0.24f, -0.24f, 0.24f, 0};
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(menu->c_icon[k]->transform()->localPosition().x, rest[k], 1e-4f) << k;

    // Seating a character asks for one at black, and so does Home.
    Choose(2);
    // The count runs on from SpyOnAds: still 0 after the first fade, 1 after seating, 2 after
    // Home.
    EXPECT_EQ(ads.interstitials, 1);
    Tap(Button(E_UIEnum::Home));
    ASSERT_TRUE(FramesUntil([this] { return !manager->mg_game->activeSelf(); }));
    EXPECT_EQ(ads.interstitials, 2);
}

TEST_F(GameFlowTest, PagesStepForwardAndBackWithTheirArrows) {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
    Seconds(2.0f);
    // The left arrow is the one that pages forward.
    C_ArrowMeny* forward = menu->c_arrowMenyLeft;
    C_ArrowMeny* back = menu->c_arrowMenyRight;
    struct Move {
        bool forward;
        int page;
        bool forwardShown, backShown;
    };
    // Walks 0 to 3 and back to 0, with the state expected after each step. The last page has no
    // forward arrow, the first has no back arrow, and pages 1 and 2 show both.
    const Move moves[] = {{true, 1, true, true},  {true, 2, true, true},  {true, 3, false, true},
                          {false, 2, true, true}, {false, 1, true, true}, {false, 0, true, false}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.page);
        ASSERT_NO_FATAL_FAILURE(Step(m.forward ? forward : back));
        EXPECT_EQ(menu->m_idIconState, m.page);
        Seconds(1.0f);
        EXPECT_EQ(Shown(forward), m.forwardShown);
        // Checked apart from Shown, because an arrow stuck halfway would be neither.
        EXPECT_EQ(Hidden(forward), !m.forwardShown);
        EXPECT_EQ(Shown(back), m.backShown);
        const float rest[] = {-0.24f, 0.24f, -0.24f, 0.24f, 0};
        // Icons are stored page after page: page 3 with k = 4 is icon 19.
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(menu->c_icon[5 * m.page + k]->transform()->localPosition().x, rest[k], 1e-4f) << k;
    }
}

TEST_F(GameFlowTest, TapsDuringAPageStepAreIgnored) {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
    Seconds(2.0f);
    Tap(menu->c_arrowMenyLeft);
    Seconds(0.3f);
    Tap(menu->c_arrowMenyLeft);      // the arrow again
    Tap(menu->c_icon[5]);            // an icon of the page flying in
    Tap(Button(E_UIEnum::Setting));  // a game button
    ASSERT_TRUE(GateOpens());
    Seconds(0.5f);
    // Only the first tap counted; had the second arrow tap been taken or queued, the page would be
    // 2.
    EXPECT_EQ(menu->m_idIconState, 1);
    EXPECT_FALSE(manager->mg_game->activeSelf());
    // Passes when the view does not exist or exists switched off; the null test comes first so
    // that the cast result is not followed from null.
    EXPECT_FALSE(Mirt::SDK::UI::ViewParentControl::This() &&
                 dynamic_cast<Mirt::SDK::UI::ViewParentControl*>(Mirt::SDK::UI::ViewParentControl::This())
                     ->gameObject()
                     ->activeSelf());
}

TEST_F(GameFlowTest, TheLastCharacterIsSeatedAloneAndHomeBringsThePageBack) {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
    Seconds(2.0f);
    // Three steps lead from page 0 to page 3, where icon 19 is the last of the five.
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(Step(menu->c_arrowMenyLeft));
    Seconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(Choose(19));
    EXPECT_EQ(menu->m_idPlayerActive, 19);
    EXPECT_EQ(SeatedCharacters(), std::vector<int>{19});
    EXPECT_EQ(C_Player::mc_this, manager->c_player[19]);
    EXPECT_FALSE(menu->mg_bg->activeSelf());
    EXPECT_FALSE(menu->mg_icons->activeSelf());
    EXPECT_FALSE(Button(E_UIEnum::Quit)->gameObject()->activeSelf());
    EXPECT_TRUE(Button(E_UIEnum::Home)->_activ);
    EXPECT_TRUE(Button(E_UIEnum::Photo)->_activ);
    const float seated = manager->ac_playerMuve.Evaluate(1);
    EXPECT_NEAR(manager->mt_playerTransform->localPosition().x, seated, 0.02f) << "the entrance has ended";

    // Home; a second press during its fade is ignored.
    Tap(Button(E_UIEnum::Home));
    Seconds(0.7f);
    // Makes sure the second press really lands while the menu is locked; otherwise it would test
    // nothing.
    ASSERT_FALSE(Gate());
    Tap(Button(E_UIEnum::Home));
    ASSERT_TRUE(FramesUntil([this] { return !manager->mg_game->activeSelf(); }));
    // Home returns to the first page, not to page 3 where the character was chosen.
    EXPECT_EQ(menu->m_idIconState, 0);
    EXPECT_TRUE(SeatedCharacters().empty());
    EXPECT_FLOAT_EQ(manager->mt_playerTransform->localPosition().x, 0);
    EXPECT_TRUE(menu->mg_bg->activeSelf());
    ASSERT_TRUE(GateOpens());
    // Long enough for the icons to come to rest, and for a second return to show if the extra
    // press had been kept.
    Seconds(2.0f);
    EXPECT_FALSE(manager->mg_game->activeSelf()) << "one press, one return";
    const float rest[] = {-0.24f, 0.24f, -0.24f, 0.24f, 0};
    for (int k = 0; k < 5; ++k)
        EXPECT_NEAR(menu->c_icon[k]->transform()->localPosition().x, rest[k], 1e-4f) << "the intro replays";
    EXPECT_FALSE(Button(E_UIEnum::Home)->_activ);

    // Another character next: only that one sits.
    ASSERT_NO_FATAL_FAILURE(Choose(3));
    // Character 3 is on page 0, so it can be tapped without paging only because Home reset the
    // page.
    EXPECT_EQ(SeatedCharacters(), std::vector<int>{3});
    EXPECT_EQ(C_Player::mc_this, manager->c_player[3]);
}

TEST_F(GameFlowTest, QuitAnsweredLaterReopensTheMenu) {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
    Seconds(2.0f);
    Tap(Button(E_UIEnum::Quit));
    auto* prompt = dynamic_cast<Mirt::SDK::UI::ViewAppQuitTry*>(Mirt::SDK::UI::ViewAppQuitTry::This());
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(FramesUntil([prompt] { return prompt->gameObject()->activeSelf(); }));
    EXPECT_FALSE(Gate());
    // The prompt's own camera: tap its "later" caption there.
    const Engine::Vector3 at = prompt->mh_butLaiter->boxCollider()->transform()->position();
    // The box may sit away from its transform, so the offset is added to aim at the box's centre.
    const Engine::Vector2 offset = prompt->mh_butLaiter->boxCollider()->offset;
    // The prompt is drawn by the SDK's camera, so the point is projected through that one and
    // tapped as raw screen pixels.
    const Engine::Vector3 s = Mirt::SDK::UI::MirtViews::This()->camera()->WorldToScreenPoint(
        {at.x + offset.x, at.y + offset.y, at.z});
    TapAt({s.x, s.y});
    ASSERT_TRUE(GateOpens());
    EXPECT_FALSE(prompt->gameObject()->activeSelf());
    EXPECT_FALSE(Engine::Application::quitRequested());
}

TEST_F(GameFlowTest, SettingPausesTheMusicBehindTheGate) {
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
    Seconds(2.0f);
    C_Saund* saund = C_Saund::mc_this;
    // Without music playing beforehand, finding it stopped later would prove nothing.
    ASSERT_TRUE(saund->ma_bg->isPlaying());
    Tap(Button(E_UIEnum::Setting));
    auto* gate = dynamic_cast<Mirt::SDK::UI::ViewParentControl*>(Mirt::SDK::UI::ViewParentControl::This());
    ASSERT_NE(gate, nullptr);
    // Being active is not enough: the view's routine must also have ended before the close button
    // is tapped.
    ASSERT_TRUE(FramesUntil([gate] { return gate->gameObject()->activeSelf() && !gate->m_routine; }));
    EXPECT_FALSE(saund->ma_bg->isPlaying());
    EXPECT_FALSE(Gate());
    const Engine::Vector3 s = Mirt::SDK::UI::MirtViews::This()->camera()->WorldToScreenPoint(
        gate->mc_butClosed->transform()->position());
    TapAt({s.x, s.y});
    ASSERT_TRUE(GateOpens());
    EXPECT_FALSE(gate->gameObject()->activeSelf());
    EXPECT_TRUE(saund->ma_bg->isPlaying());
}

struct SwitchCase {
    const char* name;
    // True means switched on, the opposite of the number stored in the preferences.
    bool music, sound;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class GameSoundTest : public GameFlowTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(GameSoundTest, StoredSwitchesHoldAtStartAndAfterTheSalon) {
    const SwitchCase& c = GetParam();
    // Stored inverted, 0 for on and 1 for off: MusicOff writes 1 for music and 0 for sound. Both
    // are written before the launch, so that the game starts with them.
    Engine::PlayerPrefs::SetInt("mk_musicMirtSetting", c.music ? 0 : 1);
    Engine::PlayerPrefs::SetInt("mk_soundMirtSetting", c.sound ? 0 : 1);
    ASSERT_NO_FATAL_FAILURE(LaunchToMenu());
    C_Saund* saund = C_Saund::mc_this;
    ASSERT_NE(saund, nullptr);
    EXPECT_EQ(saund->ma_bg->isPlaying(), c.music);
    Seconds(2.0f);
    // Tapped directly instead of through Choose, whose long waits could outlast the click; one
    // frame later the source must already be playing, or silent.
    Tap(menu->c_icon[1]);
    Frame();
    EXPECT_EQ(saund->ma_ui->isPlaying(), c.sound) << "the icon's click";
    ASSERT_TRUE(FramesUntil([this] { return manager->mg_game->activeSelf(); }));
    ASSERT_TRUE(GateOpens());
    Seconds(0.8f);
    // Called directly, so the voice is checked without picking an instrument or dragging it.
    C_Player::mc_this->f_WorkInstrument();
    EXPECT_EQ(saund->ma_player->isPlaying(), c.sound) << "the character's voice";
    Tap(Button(E_UIEnum::Home));
    ASSERT_TRUE(FramesUntil([this] { return !manager->mg_game->activeSelf(); }));
    ASSERT_TRUE(GateOpens());
    // Checks both directions: music that is on plays again in the menu, and music that is off is
    // not started by the return.
    EXPECT_EQ(saund->ma_bg->isPlaying(), c.music) << "after the return to the menu";
}

// The last argument makes each case's name the suffix of its test name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Switches, GameSoundTest,
                         testing::Values(SwitchCase{"BothOn", true, true},
                                         SwitchCase{"MusicOff", false, true},
                                         SwitchCase{"SoundOff", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
