// The instrument tray: picks and put-backs by taps on the icons, the working objects, the pick clicks, the
// bob on the shared curves, the return, the table pan and the sparkle of a used icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Contents/Game/C_InstrumentButton.h"
#include "Contents/Game/C_InstrumentController.h"
#include "Contents/Game/Instruments/C_BubleController.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/Player/C_Player.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PointerEvents.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Scene/World.h"
#include "Support/HandBuiltSalon.h"

using namespace Engine;

namespace {
using ContentsTesting::Child;
using ContentsTesting::Playing;

// Ties an icon's button to the world point where a tap hits it. The collider sits on the icon
// object while the bob moves the child picture, so `at` stays valid while the icon is lifted.
struct Icon {
    C_InstrumentButton* button = nullptr;
    Vector2 at;
    float y() const { return button->mt_tarns->localPosition().y; }
    float shadow() const { return button->mt_transShadow->localScale().x; }
    // The comparisons are exact on purpose: the return curves end at 0 for the height and 1 for
    // the shadow, and the icon must land on those values with its coroutine flag cleared, not
    // merely come close.
    bool AtRest() const {
        return !button->_work && y() == 0 && button->mt_transShadow->localScale() == Vector3{1, 1, 1};
    }
};

// A 200x100 screen seen by the main camera (50 pixels a world unit). The salon holds the tray: icons for
// the scissors (id 5) and the shampoo (0), working objects for ids 0-9.
class TrayTest : public ContentsTesting::HandBuiltSalon {
protected:
    void SetUp() override {
        // A failed ASSERT inside Open only leaves Open; the wrapper also stops this SetUp, so
        // nothing is built on a half-opened world.
        ASSERT_NO_FATAL_FAILURE(Open(200, 100, 11));

        variable = GameObject::Create("GameMananger")->AddComponent<C_Variable>();
        // The rise lifts the picture from 0 to 0.3 while the shadow shrinks from 1 to 0.6. The 0.5
        // start keys of the two return curves are placeholders: a put-back is expected to
        // overwrite them with the icon's current height and shadow.
        variable->ac_muveInstrument = AnimationCurve({{0, 0}, {1, 0.3f}});
        variable->ac_schadowInstrument = AnimationCurve({{0, 1}, {1, 0.6f}});
        variable->ac_muveInstrumentReturn = AnimationCurve({{0, 0.5f}, {1, 0}});
        variable->ac_schadowInstrumenReturnt = AnimationCurve({{0, 0.5f}, {1, 1}});
        variable->f_Init();
        // Taps count only while this flag is true; the pan test clears it to block them.
        variable->m_muveTable = true;

        GameObject* sound = GameObject::Create("Saund");
        C_Saund::mc_this = sound->AddComponent<C_Saund>();
        ui = Child(sound, "Ui")->AddComponent<AudioSource>();
        C_Saund::mc_this->ma_ui = ui;
        C_Saund::mc_this->ma_player = Child(sound, "Voice")->AddComponent<AudioSource>();
        C_Saund::mc_this->f_AddSaund();

        player = GameObject::Create("Player")->AddComponent<C_Player>();
        player->f_Init();

        GameObject* salon = GameObject::Create("Salon");
        GameObject* bubles = Child(salon, "Bubles");
        bubles->AddComponent<ParticleSystem>();
        bubles->AddComponent<C_BubleController>()->mp_particle = bubles->GetComponent<ParticleSystem>();
        tray = Child(salon, "Tray")->AddComponent<C_InstrumentController>();
        tray->mc_bubleController = bubles->GetComponent<C_BubleController>();
        // The position in the list is the instrument id, so the objects must be pushed in id
        // order. They start inactive, which lets ActiveInstruments report just what a pick
        // switched on.
        for (int id = 0; id < 10; ++id) {
            GameObject* work = Child(salon, "Instrument_" + std::to_string(id));
            work->SetActive(false);
            tray->mg_instrument.push_back(work);
        }
        // The icons must be in the tray's list before its f_Init runs. Their colliders are 0.4
        // wide, so they cover x -1.2..-0.8 and -0.2..0.2 and a tap can hit just one of them.
        a = AddIcon(5, {-1, -0.6f});
        b = AddIcon(0, {0, -0.6f});
        tray->f_Init();
    }

    // `at` is a local position but also serves as the world tap point. That holds because the
    // salon and the tray stay at the origin; moving either would make the taps miss.
    Icon AddIcon(int id, Vector2 at) {
        GameObject* o = Child(tray->gameObject(), "Icon_" + std::to_string(id), at);
        o->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
        auto* button = o->AddComponent<C_InstrumentButton>();
        button->m_idInstrumet = id;
        button->mt_tarns = Child(o, "Picture")->transform();
        button->mt_transShadow = Child(o, "Shadow")->transform();
        button->mt_glare = Child(o, "Glare")->transform();
        button->mt_glare->gameObject()->SetActive(false);
        tray->c_instrumentButton.push_back(button);
        return {button, at};
    }

    // Lets time pass with the pointer up. The point (0, 0.9) is inside the view, which spans 2
    // units to each side and 1 up and down, yet clear of the icons at y -0.8..-0.4.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame(false, {0, 0.9f});
    }
    // A tap costs two frames, and the tray acts on the release. Code that needs the state just
    // before the action can split the tap and read between the two frames.
    static void Tap(const Icon& icon) {
        Frame(true, icon.at);
        Frame(false, icon.at);
    }
    std::vector<int> ActiveInstruments() const {
        std::vector<int> ids;
        for (int id = 0; id < static_cast<int>(tray->mg_instrument.size()); ++id)
            if (tray->mg_instrument[id]->activeSelf()) ids.push_back(id);
        return ids;
    }
    // Accepts the ids 5, 6 and 7, since a reaction may be any of them; the idle check in the pan
    // test accepts ids below 3.
    bool Happy() const { return player->m_idAnimation >= 5 && player->m_idAnimation < 8; }

    C_Variable* variable = nullptr;
    AudioSource* ui = nullptr;
    C_Player* player = nullptr;
    C_InstrumentController* tray = nullptr;
    Icon a, b;
};

TEST_F(TrayTest, PickingAnotherIconReturnsThePickedOneAndSwitchesToTheNewWorkingObjectAndClick) {
    Tap(a);
    EXPECT_EQ(ActiveInstruments(), std::vector<int>{5});
    EXPECT_EQ(Playing(ui), "Saund/UI/ScissorClick");
    EXPECT_EQ(tray->c_workInstrument, a.button);
    EXPECT_TRUE(Happy()) << "the character reacts to the pick";
    Frames(20);
    ASSERT_GT(a.y(), 0) << "the picked icon lifts";

    Tap(b);
    EXPECT_EQ(ActiveInstruments(), std::vector<int>{0});
    EXPECT_EQ(Playing(ui), "Saund/UI/ShampooClick");
    EXPECT_EQ(tray->c_workInstrument, b.button);
    // The flag is true during the bob and during the return alike, so it shows that an icon is
    // moving but not which way.
    EXPECT_TRUE(a.button->_work) << "A is on its way back";
    EXPECT_TRUE(a.button->mt_glare->gameObject()->activeSelf()) << "a used icon sparkles";
    EXPECT_FALSE(b.button->mt_glare->gameObject()->activeSelf());

    // 40 frames are 2/3 s, enough for A's return to finish while B keeps bobbing.
    Frames(40);
    EXPECT_TRUE(a.AtRest());
    EXPECT_TRUE(b.button->_work);
    EXPECT_GT(b.y(), 0);
    EXPECT_EQ(ActiveInstruments(), std::vector<int>{0});
}

TEST_F(TrayTest, EachInstrumentIdPicksItsClick) {
    // The cases sit on the edges of the ranges: 5 is cut out of 1..6, 7..9 share a click, 10 and
    // above share another, and -1 has none. The tray holds no working object for 10, 99 or -1, so
    // f_Saund is called directly instead of through a tap.
    struct Case {
        int id;
        const char* clip;
    } cases[] = {{0, "Saund/UI/ShampooClick"},   {1, "Saund/UI/InstrumentClik"},
                 {4, "Saund/UI/InstrumentClik"}, {6, "Saund/UI/InstrumentClik"},
                 {5, "Saund/UI/ScissorClick"},   {7, "Saund/UI/HairGrowClick"},
                 {9, "Saund/UI/HairGrowClick"},  {10, "Saund/UI/SprayClick"},
                 {99, "Saund/UI/SprayClick"},    {-1, ""}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        // Without the stop, the clip of the previous case would still be playing and the silent
        // case -1 could not be told apart.
        ui->Stop();
        tray->f_Saund(k.id);
        EXPECT_EQ(Playing(ui), k.clip);
    }
}

TEST_F(TrayTest, TapsOnThePickedOrAReturningIconPutBackWhateverIsPicked) {
    Tap(a);
    Frames(20);
    // Clears the traces of the pick, so the sound and the reaction checked below can come only
    // from the put-back.
    ui->Stop();
    player->m_idAnimation = 0;
    Tap(a);
    EXPECT_TRUE(ActiveInstruments().empty());
    EXPECT_EQ(tray->c_workInstrument, nullptr);
    EXPECT_EQ(Playing(ui), "") << "a put-back plays no pick click";
    EXPECT_TRUE(Happy()) << "the character reacts to the put-back";

    // This tap takes two frames, short enough that A, put back just before, is still on its way
    // down.
    Tap(b);
    ASSERT_TRUE(a.button->_work) << "A must still be returning for the next tap";
    ui->Stop();
    Tap(a);
    EXPECT_TRUE(ActiveInstruments().empty()) << "the tap on the returning A sends B back";
    EXPECT_EQ(tray->c_workInstrument, nullptr);
    EXPECT_EQ(Playing(ui), "");
    EXPECT_TRUE(b.button->_work);

    Frames(40);
    EXPECT_TRUE(a.AtRest());
    EXPECT_TRUE(b.AtRest());
    EXPECT_TRUE(ActiveInstruments().empty());
}

TEST_F(TrayTest, TheFirstRiseRewritesTheStartKeysAndTheReturnRestoresThemFromWhereTheIconIs) {
    auto key0 = [](const AnimationCurve& curve) { return curve.keys().front(); };
    Tap(a);
    EXPECT_EQ(key0(variable->ac_muveInstrument), (Keyframe{0, 0, 0, 0}))
        << "the first rise uses the editor keys";
    EXPECT_LT(a.y(), 0.01f);
    // Waits for the first rise to end, at most 120 frames or 2 s; the ASSERT after the loop tells
    // a timeout from success.
    for (int i = 0; i < 120 && !variable->m_workInstrument; ++i)
        Frames(1);
    ASSERT_TRUE(variable->m_workInstrument);
    // The end of the first rise moves the start keys from 0 to 0.1 and from 1 to 0.9, so later
    // bobs no longer touch the table. The end key stays at 0.3.
    EXPECT_EQ(key0(variable->ac_muveInstrument), (Keyframe{0, 0.1f, 0, 0}));
    EXPECT_EQ(key0(variable->ac_schadowInstrument), (Keyframe{0, 0.9f, 0, 0}));
    EXPECT_EQ(variable->ac_muveInstrument.keys().back(), (Keyframe{1, 0.3f, 0, 0}));

    // Later bobs swing between the rewritten start and the top.
    float low = 1, high = 0;
    // 150 frames are 2.5 s of bobbing. The extremes are sampled once a frame and may fall just
    // beside the true turning points, hence the 0.01 tolerance.
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        low = std::min(low, a.y());
        high = std::max(high, a.y());
    }
    EXPECT_NEAR(low, 0.1f, 0.01f);
    EXPECT_NEAR(high, 0.3f, 0.01f);

    // The press alone changes nothing in the tray, so the height and shadow read here are the ones
    // the release must copy exactly into the return curves' start keys.
    Frame(true, a.at);
    const float y = a.y(), shadow = a.shadow();
    Frame(false, a.at);
    EXPECT_FALSE(variable->m_workInstrument);
    EXPECT_EQ(key0(variable->ac_muveInstrument), (Keyframe{0, 0, 0, 0}));
    EXPECT_EQ(key0(variable->ac_schadowInstrument), (Keyframe{0, 1, 0, 0}));
    EXPECT_EQ(key0(variable->ac_muveInstrumentReturn), (Keyframe{0, y, 0, 0}));
    EXPECT_EQ(key0(variable->ac_schadowInstrumenReturnt), (Keyframe{0, shadow, 0, 0}));
    EXPECT_NEAR(a.y(), y, 0.02f) << "the return starts where the icon was";

    Frames(40);
    EXPECT_TRUE(a.AtRest());
    // Had the 0.1 start key survived the put-back, this pick would jump straight to 0.1 instead of
    // starting near 0.
    Tap(a);
    EXPECT_LT(a.y(), 0.01f) << "the next pick rises from the table again";
}

TEST_F(TrayTest, ATablePanPutsTheInstrumentBackAndTheSameIconCanBePickedAgain) {
    Tap(a);
    Frames(10);
    variable->m_muveTable = false;  // as the pan does while it runs
    tray->f_MuveBg();
    EXPECT_TRUE(ActiveInstruments().empty());
    EXPECT_LT(player->m_idAnimation, 3) << "the character idles";
    // Because the reference survives, the later tap on A meets a tray that still names A as the
    // working instrument. It must nevertheless count as a pick, not as a put-back.
    EXPECT_EQ(tray->c_workInstrument, a.button) << "the pan keeps the reference";

    Tap(b);
    EXPECT_FALSE(b.button->_work) << "taps are ignored while the table pans";
    EXPECT_TRUE(ActiveInstruments().empty());
    Frames(40);
    EXPECT_TRUE(a.AtRest());

    variable->m_muveTable = true;
    Tap(a);
    // 60 frames outlast a return, which is over within 40. If the pick's own rerun of the return
    // could clear the new bob, it would have done so by now.
    Frames(60);
    EXPECT_TRUE(a.button->_work) << "the return run again by the pick must not end the new bob";
    EXPECT_GT(a.y(), 0);
    EXPECT_EQ(ActiveInstruments(), std::vector<int>{5});
}

TEST_F(TrayTest, AUsedIconSparklesInCyclesUntilItIsPickedAgain) {
    Transform* glare = a.button->mt_glare;
    Tap(a);
    Frames(5);
    Tap(a);
    ASSERT_TRUE(glare->gameObject()->activeSelf());
    EXPECT_EQ(glare->localScale(), (Vector3{0, 0, 1}));

    bool grown = false, shrunkAgain = false;
    // The scale is 0 at the start too, so a zero counts as a new cycle only after the full size
    // has been seen. The limit is 1200 frames, or 20 s.
    for (int i = 0; i < 60 * 20 && !shrunkAgain; ++i) {
        Frames(1);
        if (glare->localScale().x >= 1) grown = true;
        if (grown && glare->localScale().x == 0) shrunkAgain = true;
    }
    EXPECT_TRUE(grown);
    EXPECT_NE(glare->localAngle(), 0) << "it spins between growing and shrinking";
    EXPECT_TRUE(shrunkAgain) << "the cycle starts over from scale 0";
    EXPECT_TRUE(glare->gameObject()->activeSelf());

    Tap(a);
    bool shown = false;
    float largest = 0;
    // Runs as long as the limit above, within which a whole cycle fitted. The largest scale is
    // tracked besides the active flag, because a cycle still running on a hidden object would show
    // only there.
    for (int i = 0; i < 60 * 20; ++i) {
        Frames(1);
        shown = shown || glare->gameObject()->activeSelf();
        largest = std::max(largest, glare->localScale().x);
    }
    EXPECT_FALSE(shown) << "picking hides the sparkle";
    EXPECT_EQ(largest, 0) << "picking stops the cycle";
}

}  // namespace
