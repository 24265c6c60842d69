// The salon table pan on a hand-built salon: the layout measured from the markers, swipes along the bottom
// of the screen, page steps with their lock and the tray's put-back, and the two pan arrows, all through real
// pointer input and the frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Contents/Game/C_ButtonBGMuve.h"
#include "Contents/Game/C_InstrumentButton.h"
#include "Contents/Game/C_InstrumentController.h"
#include "Contents/Game/C_MuveBG.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/Player/C_Player.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/AnimationCurve.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/World.h"
#include "Support/HandBuiltSalon.h"

using namespace Engine;

namespace {
using ContentsTesting::Child;
using ContentsTesting::Count;
using ContentsTesting::Playing;

constexpr const char* kScroll = "Saund/UI/Scroll";
// World x of the background's and the table's travel markers; marker 0 goes to the screen's corner.
constexpr float kMarkerBgX = 5.0f;
constexpr float kMarkerTableX = 3.2f;

// The main camera sits at the origin, so the screen is 2 units high around it. The salon holds the shared
// state, the UI sound, a seated character, a tray with one icon (instrument 5), and the pan: background,
// table with seven anchors, three markers and both arrows, whose hidden places stay on screen so that a
// press can reach a hidden arrow.
class PanTest : public ContentsTesting::HandBuiltSalon {
protected:
    // The static pan pointer outlives a single test, so it is cleared before the world opens and
    // again once it is torn down. ASSERT_NO_FATAL_FAILURE is needed because a fatal check inside
    // Open would only leave Open; with it SetUp fails too and the test body is skipped. No salon
    // exists yet at this point, so root and the other pointers stay null until a test calls Build.
    void SetUp() override {
        C_MuveBG::mc_this = nullptr;
        ASSERT_NO_FATAL_FAILURE(Open(400, 200, 5));
    }
    void TearDown() override {
        HandBuiltSalon::TearDown();
        C_MuveBG::mc_this = nullptr;
    }

    // Makes a whole new salon under a new root and points the fixture's members at it. Nothing
    // here removes an earlier salon, so a test that builds twice has to switch the old root off
    // itself. Nor does it start the pan: the tests call f_Init, which lets them spoil or record
    // the parts first.
    void Build(int width, int height) {
        Screen::SetSize(width, height);
        ResetShared();
        C_MuveBG::mc_this = nullptr;
        root = GameObject::Create("Salon");
        variable = Child(root, "GameMananger")->AddComponent<C_Variable>();
        variable->f_Init();

        GameObject* sound = Child(root, "Saund");
        C_Saund::mc_this = sound->AddComponent<C_Saund>();
        ui = Child(sound, "Ui")->AddComponent<AudioSource>();
        C_Saund::mc_this->ma_ui = ui;
        C_Saund::mc_this->f_AddSaund();

        player = Child(root, "Player")->AddComponent<C_Player>();
        player->f_Init();

        tray = Child(root, "Tray")->AddComponent<C_InstrumentController>();
        C_InstrumentController::mc_this = tray;
        // Six instruments, ids 0 to 5, all inactive. An active one therefore means that it was
        // picked, and id 5 on the icon is the last valid index.
        for (int id = 0; id < 6; ++id) {
            GameObject* work = Child(tray->gameObject(), "Instrument_" + std::to_string(id));
            work->SetActive(false);
            tray->mg_instrument.push_back(work);
        }
        // The collider is 0.3 wide and high around (0, 0.5), so presses on it land well above the
        // bottom strip and clear of the arrows at y 0.
        GameObject* o = Child(tray->gameObject(), "Icon", {kIcon.x, kIcon.y, 0});
        o->AddComponent<BoxCollider2D>()->size = {0.3f, 0.3f};
        icon = o->AddComponent<C_InstrumentButton>();
        icon->m_idInstrumet = 5;
        icon->mt_tarns = Child(o, "Picture")->transform();
        icon->mt_transShadow = Child(o, "Shadow")->transform();
        tray->c_instrumentButton.push_back(icon);

        GameObject* room = Child(root, "Room");
        pan = room->AddComponent<C_MuveBG>();
        pan->mt_bgTrans = Child(room, "Background", {0.3f, 0.2f, 5})->transform();
        pan->mt_tableTrans = Child(room, "Table", {0, -0.8f, 1})->transform();
        // The anchors start 0.3 apart, which matches neither screen's table step (0.2 at 400x200,
        // about 0.31 at 320x240), so the test can tell whether f_Init really moved them.
        for (int k = 0; k < 7; ++k)
            pan->mt_instrument.push_back(Child(pan->mt_tableTrans->gameObject(),
                                               "Anchor_" + std::to_string(k), {0.3f * k, 0.15f, -0.1f})
                                             ->transform());
        // The order matters: 0 is the screen corner, 1 the background's marker and 2 the table's.
        // Their y and z values all differ, so a marker that was not brought to the corner's height
        // and depth shows up.
        pan->mt_targetMuve = {Child(room, "Marker_0", {0.7f, 0.4f, 2})->transform(),
                              Child(room, "Marker_1", {kMarkerBgX, 0.6f, 3})->transform(),
                              Child(room, "Marker_2", {kMarkerTableX, -0.3f, 4})->transform()};
        // Both keys hold 0, so these curves stay flat at 0. An empty curve is a separate case,
        // used in the missing data test.
        pan->ac_muveBG = AnimationCurve({{0, 0}, {1, 0}});
        pan->ac_muveTable = AnimationCurve({{0, 0}, {1, 0}});
        // Pages run from 0 down to -6, so the back arrow carries +1 and the forward arrow -1. At
        // 400x200 the screen spans x -2 to 2, which keeps both hidden places, -1.85 and 1.85,
        // inside it.
        back = AddArrow(room, "Back", 1, -1.85f, -1.45f);
        forward = AddArrow(room, "Forward", -1, 1.85f, 1.45f);
        pan->c_buttonBGMuveLeft = back;
        pan->c_buttonBGMuveRight = forward;
    }

    // An arrow at y 0, sliding between x `hidden` and `shown`.
    static C_ButtonBGMuve* AddArrow(GameObject* room, const char* name, int direction, float hidden,
                                    float shown) {
        GameObject* o = Child(room, name, {hidden, 0, 0});
        o->AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
        auto* arrow = o->AddComponent<C_ButtonBGMuve>();
        arrow->_direction = direction;
        arrow->mt_transArrow = Child(o, "Picture")->transform();
        // Curve time 0 gives the hidden x and time 1 the shown x, so sliding out is the same curve
        // read backwards.
        arrow->ac_muve = AnimationCurve::Linear(0, hidden, 1, shown);
        // The wiggle starts and ends at 0 with a peak of 0.05 halfway, so a picture offset above 0
        // can only come from this curve.
        arrow->ac_wait = AnimationCurve({{0, 0}, {0.5f, 0.05f}, {1, 0}});
        return arrow;
    }

    // Lets time pass with the pointer up at y 0.9, away from the bottom strip, the arrows and the
    // icon, so waiting never counts as input.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame(false, {0, 0.9f});
    }
    // Press, drag and release each get a frame of their own, since input is read once a frame. A
    // swipe therefore costs three frames, which tests that count frames must add.
    static void Swipe(Vector2 from, Vector2 to) {
        Frame(true, from);
        Frame(true, to);
        Frame(false, to);
    }
    // The arrow may be sliding, so its place is read once, just before the press. Both frames use
    // that point; the collider's 0.1 half width leaves room for the movement in between.
    static void Press(const C_ButtonBGMuve* arrow) {
        const Vector3 at = arrow->transform()->position();
        Frame(true, {at.x, at.y});
        Frame(false, {at.x, at.y});
    }
    // Frames until the pan lock opens; -1 when it stays closed for two seconds.
    int FramesUntilUnlocked() {
        // A frame runs before the lock is looked at, so the result is at least 1, even when the
        // lock was open all along. A test that must prove a pan started checks m_muveTable or the
        // page as well.
        for (int n = 1; n <= 120; ++n) {
            Frames(1);
            if (variable->m_muveTable) return n;
        }
        return -1;
    }
    // The first visit, up to the moment the table may pan.
    void FirstVisit() {
        // f_Init shuts the lock and starts the slide-in; waiting for the lock leaves both layers
        // at x 0 on page 0, the state the other tests start from.
        pan->f_Init();
        ASSERT_GT(FramesUntilUnlocked(), 0);
    }

    // Local x is what a page step changes, and both layers hang directly under the room.
    float BgX() const { return pan->mt_bgTrans->localPosition().x; }
    float TableX() const { return pan->mt_tableTrans->localPosition().x; }

    static constexpr Vector2 kIcon{0, 0.5f};
    GameObject* root = nullptr;
    C_Variable* variable = nullptr;
    AudioSource* ui = nullptr;
    C_Player* player = nullptr;
    C_InstrumentController* tray = nullptr;
    C_InstrumentButton* icon = nullptr;
    C_MuveBG* pan = nullptr;
    C_ButtonBGMuve* back = nullptr;
    C_ButtonBGMuve* forward = nullptr;
};

TEST_F(PanTest, TheFirstVisitMeasuresThePagesAgainstTheScreenAndSlidesTheTableIn) {
    // The view is 2 units high, so its right edge lies at width / height: 400 / 200 gives 2 and
    // 320 / 240 gives 4/3. Two shapes prove that the steps follow the screen instead of being
    // fixed.
    struct Case {
        int width, height;
        float cornerX;  // world x of the screen's right edge
    } cases[] = {{400, 200, 2.0f}, {320, 240, 4.0f / 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Build leaves the previous salon in the world, so its root is switched off before the
        // second pass. On the first pass root is still null.
        if (root) root->SetActive(false);
        Build(c.width, c.height);
        // Taken before f_Init moves the anchors: their x is to change, but y and z must come out
        // as they were.
        std::vector<Vector3> anchorsBefore;
        for (Transform* a : pan->mt_instrument)
            anchorsBefore.push_back(a->position());

        pan->f_Init();
        EXPECT_EQ(C_MuveBG::mc_this, pan);
        const std::vector<Transform*>& m = pan->mt_targetMuve;
        EXPECT_NEAR(m[0]->position().x, c.cornerX, 1e-4f);
        for (Transform* marker : m) {
            EXPECT_NEAR(marker->position().y, -1, 1e-4f) << "every marker on the screen's bottom edge";
            EXPECT_NEAR(marker->position().z, -10, 1e-4f) << "and at the corner's depth";
        }
        EXPECT_NEAR(m[1]->position().x, kMarkerBgX, 1e-4f);
        EXPECT_NEAR(m[2]->position().x, kMarkerTableX, 1e-4f);
        // At 400x200 the background step is (5 - 2) / 6 = 0.5 and the table step (3.2 - 2) / 6 =
        // 0.2. Six steps join the seven pages.
        EXPECT_NEAR(pan->m_stepBGMuve, (kMarkerBgX - c.cornerX) / 6, 1e-4f);
        EXPECT_NEAR(pan->m_stepTableMuve, (kMarkerTableX - c.cornerX) / 6, 1e-4f);
        // The background is centred from x 0.3 to 0 and keeps its y, while its z goes from 5 to
        // 9.5.
        EXPECT_EQ(pan->mt_bgTrans->localPosition(), (Vector3{0, 0.2f, 9.5f}));
        const Vector3 table = pan->mt_tableTrans->localPosition();
        EXPECT_NEAR(table.x, 2.5f, 0.01f) << "the pan's first step has run";
        EXPECT_EQ(table.y, -0.8f);
        EXPECT_EQ(table.z, 1);
        EXPECT_FALSE(variable->m_muveTable) << "locked while the table slides in";
        EXPECT_EQ(Playing(ui), kScroll);
        EXPECT_TRUE(forward->_activ);
        EXPECT_FALSE(back->_activ);

        float last = TableX();
        int frames = 0;
        // The cap of 120 frames keeps a lock that never opens from hanging the test; the frame
        // range below then fails instead.
        while (!variable->m_muveTable && frames < 120) {
            Frames(1);
            ++frames;
            EXPECT_LE(TableX(), last) << "the table only moves towards home";
            last = TableX();
            // Only the first 24 frames must show the table short of home. Nearer the end it may
            // already read 0 while the lock is still shut.
            if (!variable->m_muveTable && frames < 25) {
                EXPECT_GT(TableX(), 0) << "frame " << frames;
            }
        }
        EXPECT_GE(frames, 29);
        EXPECT_LE(frames, 32) << "about half a second";
        EXPECT_EQ(TableX(), 0) << "the lock opens once the table is home";
        EXPECT_EQ(BgX(), 0);

        // The anchors ride on the table, which started from x 0: home again, anchor k lies k table steps
        // right of the screen's centre, so page -k brings it to the centre.
        for (int k = 0; k < 7; ++k) {
            // With a table step of 0.2, anchor 6 lies at x 1.2, and page -6 shifts the table by
            // -1.2, which puts that anchor at 0.
            const Vector3 p = pan->mt_instrument[k]->position();
            EXPECT_NEAR(p.x, k * (kMarkerTableX - c.cornerX) / 6, 1e-4f) << "anchor " << k;
            EXPECT_NEAR(p.y, anchorsBefore[k].y, 1e-5f);
            EXPECT_NEAR(p.z, anchorsBefore[k].z, 1e-5f);
        }
    }
}

TEST_F(PanTest, ALaterVisitSlidesTheTableHomeWithoutMeasuringAgain) {
    Build(400, 200);
    FirstVisit();
    const float stepBg = pan->m_stepBGMuve, stepTable = pan->m_stepTableMuve;
    // The first swipe completes page -1. The second heads for page -2 and is left five frames in,
    // so the table stands somewhere between one and two steps from home.
    Swipe({0.5f, -0.8f}, {-0.5f, -0.8f});
    ASSERT_GT(FramesUntilUnlocked(), 0);
    Swipe({0.5f, -0.8f}, {-0.5f, -0.8f});
    Frames(5);

    // Home pressed in the middle of the pan: the salon closes and stays locked.
    variable->f_Init();
    // f_Init on the shared state and f_DiactivButtons together make up leaving the salon. The wait
    // that follows runs its full 120 frames, several times the length of a pan, so a leftover pan
    // would have had time to open the lock.
    pan->f_DiactivButtons();
    EXPECT_EQ(FramesUntilUnlocked(), -1) << "a pan cut short must not open the lock outside the salon";
    EXPECT_FALSE(back->_activ);
    EXPECT_FALSE(forward->_activ);
    const float bgFrom = BgX(), tableFrom = TableX();
    ASSERT_LT(tableFrom, -stepTable) << "the table stopped past page -1";

    // Each change here would show in a second measurement: at 300x200 the corner is at 1.5, which
    // would turn the background step of 0.5 into about 0.58, and marker 0 would leave (9, 9, 9).
    // The set m_clik stands for a swipe left open, which f_Init must drop.
    Screen::SetSize(300, 200);
    pan->mt_targetMuve[0]->SetPosition({9, 9, 9});
    pan->m_clik = true;
    ui->Stop();
    pan->f_Init();
    EXPECT_FALSE(pan->m_clik);
    EXPECT_EQ(pan->m_stepBGMuve, stepBg) << "measured once only";
    EXPECT_EQ(pan->m_stepTableMuve, stepTable);
    EXPECT_EQ(pan->mt_targetMuve[0]->position(), (Vector3{9, 9, 9}));
    EXPECT_EQ(Playing(ui), kScroll);
    // A first visit starts the table near x 2.5; a later one has to carry on from the interrupted
    // place, or the table would jump.
    EXPECT_NEAR(TableX(), tableFrom, 0.01f) << "it slides from where it stopped";
    EXPECT_NEAR(BgX(), bgFrom, 0.01f);
    EXPECT_GT(FramesUntilUnlocked(), 0);
    EXPECT_EQ(TableX(), 0);
    EXPECT_EQ(BgX(), 0);
    EXPECT_TRUE(forward->_activ);
    EXPECT_FALSE(back->_activ);
}

TEST_F(PanTest, OnlyALongEnoughSwipeAlongTheBottomPansAndNeverPastTheEndPages) {
    Build(400, 200);
    FirstVisit();
    // Both ends of a swipe have to lie in the bottom strip, whose top edge is somewhere between y
    // -0.8 and -0.5. A length of 0.05 is too short and 0.6 is enough; a swipe to the right raises
    // the page, one to the left lowers it.
    struct Case {
        const char* what;
        int page;
        Vector2 from, to;
        int pageAfter;
    } cases[] = {
        {"short to the right", -3, {0, -0.8f}, {0.05f, -0.8f}, -3},
        {"short to the left", -3, {0, -0.8f}, {-0.05f, -0.8f}, -3},
        {"above the zone", -3, {0, -0.5f}, {0.6f, -0.5f}, -3},
        {"pressed above, released in the zone", -3, {0, -0.5f}, {0.6f, -0.8f}, -3},
        {"to the right", -3, {0, -0.8f}, {0.6f, -0.8f}, -2},
        {"to the left", -3, {0, -0.8f}, {-0.6f, -0.8f}, -4},
        {"to the right on page 0", 0, {-0.6f, -0.9f}, {0.6f, -0.9f}, 0},
        {"to the left on page -6", -6, {0.6f, -0.9f}, {-0.6f, -0.9f}, -6},
        {"to the left on page -5", -5, {0.6f, -0.9f}, {-0.6f, -0.9f}, -6},
        {"to the right on page -1", -1, {-0.6f, -0.9f}, {0.6f, -0.9f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the number is set; the layers stay where the last case left them. That is why the
        // end places are checked as a shift from bg and table: page -3 to -2 must add exactly one
        // step to each.
        variable->m_idMuveTable = c.page;
        ui->Stop();
        const float bg = BgX(), table = TableX();
        Swipe(c.from, c.to);
        EXPECT_EQ(variable->m_idMuveTable, c.pageAfter);
        if (c.pageAfter == c.page) {
            EXPECT_EQ(Playing(ui), "");
            // A pan takes about 30 frames, so after 40 one that was started by mistake would have
            // moved the layers.
            Frames(40);
            EXPECT_EQ(BgX(), bg);
            EXPECT_EQ(TableX(), table);
            EXPECT_TRUE(variable->m_muveTable);
        } else {
            EXPECT_EQ(Playing(ui), kScroll);
            EXPECT_GT(FramesUntilUnlocked(), 0);
            const float d = static_cast<float>(c.pageAfter - c.page);
            EXPECT_NEAR(BgX(), bg + d * pan->m_stepBGMuve, 1e-5f);
            EXPECT_NEAR(TableX(), table + d * pan->m_stepTableMuve, 1e-5f);
        }
    }

    // A release above the zone leaves the swipe open; a later release in the zone ends it from the old press.
    variable->m_idMuveTable = -3;
    Swipe({0, -0.8f}, {0.6f, -0.3f});
    EXPECT_TRUE(pan->m_clik);
    EXPECT_EQ(variable->m_idMuveTable, -3);
    // The second press, at y 0.5, does not replace the stored start. The release at x 0.6 is
    // measured from the old press at x 0, giving 0.6 to the right and page -2; measured from the
    // second press the length would be 0 and nothing would move.
    Swipe({0.6f, 0.5f}, {0.6f, -0.8f});
    EXPECT_FALSE(pan->m_clik);
    EXPECT_EQ(variable->m_idMuveTable, -2);
}

TEST_F(PanTest, APageStepMovesBothLayersByTheirStepsLockedAndPutsThePickedInstrumentBack) {
    Build(400, 200);
    FirstVisit();
    const float stepBg = pan->m_stepBGMuve, stepTable = pan->m_stepTableMuve;
    // The two steps, 0.5 and 0.2, must differ, or a layer moved by the other's step would go
    // unnoticed.
    ASSERT_GT(stepBg, stepTable);
    Frame(true, kIcon);
    Frame(false, kIcon);
    ASSERT_TRUE(tray->mg_instrument[5]->activeSelf()) << "the scissors are picked";
    ASSERT_TRUE(icon->_work);
    ui->Stop();

    Swipe({0.4f, -0.8f}, {-0.4f, -0.8f});
    EXPECT_EQ(variable->m_idMuveTable, -1);
    EXPECT_EQ(Playing(ui), kScroll);
    EXPECT_FALSE(variable->m_muveTable);
    EXPECT_FALSE(tray->mg_instrument[5]->activeSelf()) << "the pan puts the instrument back";
    EXPECT_LT(player->m_idAnimation, 3) << "the character idles";

    // The release frame of the first swipe already counts as frame 1. The blocked swipe adds 3 and
    // the icon press 2, so the loop starts at 6 and the total covers the pan from its start.
    int frames = 1;
    Swipe({-0.4f, -0.8f}, {0.4f, -0.8f});
    frames += 3;
    EXPECT_EQ(variable->m_idMuveTable, -1) << "no swipe while the table pans";
    Frame(true, kIcon);
    Frame(false, kIcon);
    frames += 2;
    EXPECT_FALSE(tray->mg_instrument[5]->activeSelf()) << "no pick while the table pans";
    for (; !variable->m_muveTable && frames < 120; ++frames) {
        // Until the lock opens both layers have to be under way: below 0, but never beyond one
        // full step, so overshooting fails too.
        EXPECT_LT(BgX(), 0);
        EXPECT_GE(BgX(), -stepBg);
        EXPECT_LT(TableX(), 0);
        EXPECT_GE(TableX(), -stepTable);
        Frames(1);
    }
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 32) << "about half a second";
    EXPECT_NEAR(BgX(), -stepBg, 1e-5f);
    EXPECT_NEAR(TableX(), -stepTable, 1e-5f);
    Frames(10);
    EXPECT_FALSE(icon->_work) << "the icon has sunk back to the table";

    // The second step has to add to the first, ending at -1.0 and -0.4. The tight tolerance shows
    // that the layers land on whole steps and gather no error.
    Swipe({0.4f, -0.8f}, {-0.4f, -0.8f});
    EXPECT_GT(FramesUntilUnlocked(), 0);
    EXPECT_EQ(variable->m_idMuveTable, -2);
    EXPECT_NEAR(BgX(), -2 * stepBg, 1e-5f);
    EXPECT_NEAR(TableX(), -2 * stepTable, 1e-5f);
}

TEST_F(PanTest, TheArrowsSlideInAndOutByPage) {
    Build(400, 200);
    FirstVisit();
    // The arrow slides for longer than the table pans, so it needs these extra frames after the
    // lock opens to reach its shown place.
    Frames(60);
    EXPECT_NEAR(forward->transform()->localPosition().x, 1.45f, 1e-5f) << "slid in";
    bool wiggled = false;
    // The wiggle is back at 0 now and then, so one frame above 0.01 within the second is enough.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        wiggled = wiggled || forward->mt_transArrow->localPosition().x > 0.01f;
    }
    EXPECT_TRUE(wiggled);
    EXPECT_FALSE(back->_activ);

    // Forward to the last page and back again: the back arrow shows from -1, the forward one up to -5.
    std::vector<int> steps(6, -1);
    steps.insert(steps.end(), 6, 1);
    for (int d : steps) {
        pan->f_SetMuveBG(d);
        const int page = variable->m_idMuveTable;
        SCOPED_TRACE(page);
        ASSERT_GT(FramesUntilUnlocked(), 0);
        EXPECT_EQ(back->_activ, page <= -1);
        EXPECT_EQ(forward->_activ, page >= -5);
        if (page == -6) {
            Frames(70);
            EXPECT_NEAR(forward->transform()->localPosition().x, 1.85f, 1e-5f) << "slid out";
            EXPECT_EQ(forward->mt_transArrow->localPosition(), (Vector3{0, 0, 0})) << "the wiggle is over";
        }
    }
    EXPECT_EQ(variable->m_idMuveTable, 0);
    Frames(70);
    EXPECT_NEAR(back->transform()->localPosition().x, -1.85f, 1e-5f);

    // The arrows follow the page also when nothing moves.
    back->f_ActivButton();
    ui->Stop();
    pan->f_SetMuveBG(1);
    EXPECT_EQ(Playing(ui), "");
    EXPECT_TRUE(variable->m_muveTable);
    EXPECT_FALSE(back->_activ);

    // Sent back out while still sliding in: it turns where it is and stays out, without a wiggle.
    Frames(70);
    // The step to page -1 sends the back arrow in. When the lock opens the arrow is still between
    // -1.85 and -1.45, the state the turn needs; the two asserts make sure of it.
    pan->f_SetMuveBG(-1);
    ASSERT_GT(FramesUntilUnlocked(), 0);
    const float halfway = back->transform()->localPosition().x;
    ASSERT_GT(halfway, -1.85f);
    ASSERT_LT(halfway, -1.45f);
    pan->f_SetMuveBG(1);
    Frames(1);
    // One frame may only move the arrow a little way outwards. A slide restarted from the shown
    // place would put it near -1.45, to the right of halfway.
    EXPECT_LT(back->transform()->localPosition().x, halfway) << "no jump to the shown place";
    EXPECT_GT(back->transform()->localPosition().x, halfway - 0.05f);
    float wiggle = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        wiggle = std::max(wiggle, std::abs(back->mt_transArrow->localPosition().x));
    }
    EXPECT_NEAR(back->transform()->localPosition().x, -1.85f, 1e-5f);
    EXPECT_EQ(wiggle, 0) << "a hidden arrow does not wiggle";
}

TEST_F(PanTest, AnArrowPressPansOnlyWhileTheArrowIsShownAndTheTableMayPan) {
    Build(400, 200);
    FirstVisit();
    ui->Stop();
    Press(back);
    EXPECT_EQ(variable->m_idMuveTable, 0) << "a hidden arrow ignores presses";
    EXPECT_EQ(Playing(ui), "");

    // The forward arrow has just been sent in and may still be sliding; being active is enough for
    // a press to count.
    Press(forward);
    EXPECT_EQ(variable->m_idMuveTable, -1);
    EXPECT_EQ(Playing(ui), kScroll);
    ASSERT_FALSE(variable->m_muveTable);
    Press(forward);
    EXPECT_EQ(variable->m_idMuveTable, -1) << "no press while the table pans";

    ASSERT_GT(FramesUntilUnlocked(), 0);
    ASSERT_TRUE(back->_activ) << "sliding in";
    Press(back);
    EXPECT_EQ(variable->m_idMuveTable, 0);
}

TEST_F(PanTest, MissingSceneDataIsReportedOnceAndThePresentPartsStillPan) {
    // All the damage is done between Build and f_Init, so the measurement itself meets it. Each
    // removed part has its own warning, and the parts that remain must go on working.
    Build(400, 200);
    pan->mt_targetMuve.pop_back();
    pan->mt_instrument.resize(3);
    pan->mt_bgTrans = nullptr;
    pan->c_buttonBGMuveLeft = nullptr;
    pan->ac_muveTable = AnimationCurve();
    // Without marker 2 no table step can be measured. The value 0.25 differs from the 0.2 a
    // measurement would give, so the test can tell which one is in use.
    pan->m_stepTableMuve = 0.25f;
    C_InstrumentController::mc_this = nullptr;
    const Vector3 anchor = pan->mt_instrument[2]->position();

    testing::internal::CaptureStderr();
    pan->f_Init();
    const int frames = FramesUntilUnlocked();
    // Three rounds there and back make six pans that all meet the missing parts, so a warning
    // given per pan would be counted more than once.
    for (int i = 0; i < 3; ++i) {
        Swipe({0.4f, -0.8f}, {-0.4f, -0.8f});
        FramesUntilUnlocked();
        Swipe({-0.4f, -0.8f}, {0.4f, -0.8f});
        FramesUntilUnlocked();
    }
    // Only +1 and -1 are page steps. This call has to be refused with a warning and leave the page
    // at 0, where the three rounds ended.
    pan->f_SetMuveBG(2);
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_GT(frames, 0) << "the table still slides in";
    EXPECT_EQ(Count(err, "mt_targetMuve needs 3 markers"), 1u) << err;
    EXPECT_EQ(Count(err, "mt_bgTrans is not set"), 1u) << err;
    EXPECT_EQ(Count(err, "ac_muveTable has 0 keys"), 1u) << err;
    EXPECT_EQ(Count(err, "c_buttonBGMuveLeft is not set"), 1u) << err;
    EXPECT_EQ(Count(err, "no tray controller"), 1u) << err;
    EXPECT_EQ(Count(err, "neither +1 nor -1"), 1u) << err;
    EXPECT_EQ(pan->m_stepTableMuve, 0.25f) << "the scene's step stays";
    EXPECT_EQ(pan->mt_instrument[2]->position(), anchor) << "no anchors without the table marker";
    EXPECT_EQ(variable->m_idMuveTable, 0);

    Swipe({0.4f, -0.8f}, {-0.4f, -0.8f});
    EXPECT_GT(FramesUntilUnlocked(), 0);
    EXPECT_NEAR(TableX(), -0.25f, 1e-5f) << "the table pans by the scene's step";
}

}  // namespace
