// The game's shared state, its fade and its buttons on small hand-built objects: curve keys rewritten and
// restored, the fade's callbacks and its error line, the buttons' slides and bounce.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Contents/C_Fader.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/UI/C_Buttons.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {

// Drives the components through the real frame loop at a fixed 60 frames a second, so durations
// can be checked as frame counts. The fixture rebuilds the world and one variable object for each
// test; tests add a fader or a button where they need it. The components share static pointers and
// the click gate m_clik, which the fade closes and reopens and which decides whether a button
// press counts. Curves and renderers have to be in place before a component's init call.
constexpr float kDt = 1.0f / 60;

void Frames(int n) {
    for (int i = 0; i < n; ++i)
        Runtime::Step(kDt);
}

class GameSpineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        C_Variable::mc_this = nullptr;
        C_Fader::mc_this = nullptr;
        C_UIController::mc_this = nullptr;
        variable = GameObject::Create("Variable")->AddComponent<C_Variable>();
        for (AnimationCurve* c : {&variable->ac_muveInstrument, &variable->ac_muveInstrumentReturn,
                                  &variable->ac_schadowInstrument, &variable->ac_schadowInstrumenReturnt,
                                  &variable->ac_muveDecorX, &variable->ac_muveDecorY,
                                  &variable->ac_returnDecorX, &variable->ac_returnDecorY})
            *c = AnimationCurve({{0, 0}, {1, 1}});
        variable->f_Init();
    }
    void TearDown() override {
        Runtime::ResetForTest();
        C_Variable::mc_this = nullptr;
        C_Fader::mc_this = nullptr;
        C_UIController::mc_this = nullptr;
    }
    C_Fader* MakeFader() {
        GameObject* o = GameObject::Create("Fader");
        auto* fader = o->AddComponent<C_Fader>();
        fader->m_spRen = o->AddComponent<SpriteRenderer>();
        fader->mac_fader = AnimationCurve({{0, 0}, {1, 1}});
        fader->Init();
        return fader;
    }

    C_Variable* variable = nullptr;
};

TEST_F(GameSpineTest, WorkingBobKeysAreRewrittenOnceAndRestoredOnReturn) {
    EXPECT_FLOAT_EQ(variable->f_MuveInstrument(0), 0);
    variable->f_SetMuve();
    EXPECT_TRUE(variable->m_workInstrument);
    EXPECT_FLOAT_EQ(variable->f_MuveInstrument(0), 0.1f);
    EXPECT_FLOAT_EQ(variable->f_Shadow(0), 0.9f);
    EXPECT_FLOAT_EQ(variable->f_MuveInstrument(1), 1) << "key 1 stays";
    // A second call while working changes nothing.
    variable->ac_muveInstrument.MoveKey(0, 0, 0.5f);
    variable->f_SetMuve();
    EXPECT_FLOAT_EQ(variable->f_MuveInstrument(0), 0.5f);

    // Ending the work does two things: it puts the bob and shadow keys back to 0 and 1, and starts
    // the return curves at the values passed in.
    variable->f_SetReturnInstrument(0.37f, 0.8f);
    EXPECT_FALSE(variable->m_workInstrument);
    EXPECT_FLOAT_EQ(variable->f_MuveInstrument(0), 0);
    EXPECT_FLOAT_EQ(variable->f_Shadow(0), 1);
    EXPECT_FLOAT_EQ(variable->f_ReturnInstrument(0), 0.37f);
    EXPECT_FLOAT_EQ(variable->f_ReturnShadow(0), 0.8f);
    // Rewritten keys are flat: halfway lies halfway between two flat keys.
    EXPECT_FLOAT_EQ(variable->f_ReturnInstrument(0.5f), (0.37f + 1) / 2);

    // The first vector is what the curves give at time 0 and the second what they give at time 1,
    // with x and y kept apart.
    variable->f_SteMuveDecor({1, 2}, {3, -4});
    EXPECT_EQ(variable->f_MuveDecor(0), (Vector2{1, 2}));
    EXPECT_EQ(variable->f_MuveDecor(1), (Vector2{3, -4}));
    variable->f_SteReturnDecor({-1, 0}, {0, 5});
    EXPECT_EQ(variable->f_ReturnDecor(1), (Vector2{0, 5}));
    EXPECT_EQ(variable->f_MuveDecor(1), (Vector2{3, -4})) << "the two pairs are separate";

    // Init resets the table state but leaves the gate and the bob alone.
    variable->m_clik = true;
    // The table fields are set away from their reset values, so one that f_Init skipped would
    // show.
    variable->m_idMuveTable = -3;
    variable->m_muveTable = true;
    variable->m_muveDecor = false;
    variable->f_Init();
    EXPECT_TRUE(variable->m_clik);
    EXPECT_EQ(variable->m_idMuveTable, 0);
    EXPECT_FALSE(variable->m_muveTable);
    EXPECT_TRUE(variable->m_muveDecor);
}

TEST_F(GameSpineTest, FadeCallsBackAtBlackAndAtClearThenOpensTheGate) {
    C_Fader* fader = MakeFader();
    EXPECT_FALSE(fader->gameObject()->activeSelf());
    std::vector<std::string> calls;
    // Each callback records the state it sees: the first whether the step has reached 1, the
    // second whether the gate is open by then.
    fader->Show([&] { calls.push_back("show:" + std::to_string(C_Fader::m_step >= 1)); },
                [&] { calls.push_back(std::string("hide:gate-") + (variable->m_clik ? "open" : "closed")); });
    EXPECT_FALSE(variable->m_clik);
    int frames = 0;
    // The cap of 600 frames, 10 s, turns a fade that never calls back into a failure instead of a
    // hang.
    while (calls.empty() && frames < 600) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(calls, std::vector<std::string>{"show:1"});
    // At 0.89 per second black takes about 1.12 s, or 67 frames; three frames of slack cover the
    // whole-frame steps.
    EXPECT_NEAR(frames * kDt, 1 / 0.89f, 3 * kDt);
    EXPECT_FALSE(C_Fader::m_isOn) << "the facade-less fade turns back at once";
    frames = 0;
    while (calls.size() < 2 && frames < 600) {
        Frames(1);
        ++frames;
    }
    // The gate is still closed inside the hide callback and opens only after it returns.
    EXPECT_EQ(calls, (std::vector<std::string>{"show:1", "hide:gate-closed"}));
    // The way back runs at 0.8 of the speed: 1 / 0.712 is about 1.40 s, or 84 frames.
    EXPECT_NEAR(frames * kDt, 1 / (0.89f * 0.8f), 3 * kDt);
    EXPECT_TRUE(variable->m_clik);
    EXPECT_FALSE(fader->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(fader->m_spRen->color.a, 0);

    // Hide runs from black with no show callback; a hide callback that closes the gate is overridden.
    calls.clear();
    fader->Hide([&] {
        variable->m_clik = false;
        calls.push_back("hide");
    });
    EXPECT_FLOAT_EQ(C_Fader::m_step, 1);
    // 200 frames are 3.3 s, well past the 1.4 s that clearing takes.
    Frames(200);
    EXPECT_EQ(calls, std::vector<std::string>{"hide"});
    EXPECT_TRUE(variable->m_clik);
}

TEST_F(GameSpineTest, AThrowInTheFadeIsLoggedAndTheFadeGoesOnNextFrame) {
    C_Fader* fader = MakeFader();
    int attempts = 0;
    fader->Show(
        [&] {
            if (++attempts == 1) throw std::runtime_error("no seat");
        },
        {});
    testing::internal::CaptureStderr();
    // Black comes after about 68 frames, so 90 leave room for the failed call and its repeat.
    // Exactly two attempts also shows that a callback that succeeded is not run again.
    Frames(90);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("qwERROR = no seat"), std::string::npos) << log;
    EXPECT_EQ(attempts, 2) << "the callback is kept and runs again on the next frame";
    Frames(200);
    EXPECT_FALSE(fader->gameObject()->activeSelf());
    EXPECT_TRUE(variable->m_clik);
}

// The hide callback restarts the fade while the first one is finishing, so the closing steps must
// not switch off the new run. The counter named seconds counts the second fade's show callback,
// not time.
TEST_F(GameSpineTest, AFadeStartedFromItsOwnCallbackKeepsRunning) {
    C_Fader* fader = MakeFader();
    int seconds = 0;
    fader->Show([] {}, [&] { fader->Show([&] { ++seconds; }, {}); });
    // The first fade takes about 152 frames and the second reaches black some 68 later, so 400
    // covers both.
    Frames(400);
    EXPECT_EQ(seconds, 1);
    Frames(200);
    EXPECT_FALSE(fader->gameObject()->activeSelf());
}

TEST_F(GameSpineTest, ButtonsSlideOnceAndEveryBounceReportsItsAction) {
    GameObject* o = GameObject::Create("Home");
    auto* button = o->AddComponent<C_Buttons>();
    button->e_enum = E_UIEnum::Photo;
    button->ac_xMuve = AnimationCurve({{0, -1}, {1, 0.2f}});
    button->ac_yMuve = AnimationCurve({{0, 0.9f}, {1, 0.8f}});
    button->f_DiactivButtons();  // already out: nothing
    EXPECT_FALSE(button->_activ);
    button->f_ActivButtons();
    button->f_ActivButtons();  // already in: nothing, the slide goes on
    // 50 frames, 0.83 s, let the slide reach its last key. Sliding out ends on the first key, x -1
    // and y 0.9.
    Frames(50);
    EXPECT_TRUE(button->_activ);
    EXPECT_NEAR(o->transform()->localPosition().x, 0.2f, 1e-5f);
    button->f_DiactivButtons();
    Frames(50);
    EXPECT_NEAR(o->transform()->localPosition().x, -1, 1e-5f);
    EXPECT_NEAR(o->transform()->localPosition().y, 0.9f, 1e-5f);

    // Two presses through the gate: two bounces, two actions, about 0.4 s after each press.
    auto* controller = GameObject::Create("UI")->AddComponent<C_UIController>();
    // The controller is wired by hand, and the gate opened, before the first press.
    controller->c_buttons = {button};
    C_UIController::mc_this = controller;
    variable->m_clik = true;
    testing::internal::CaptureStderr();
    button->OnMouseDown();
    Frames(6);
    button->OnMouseDown();
    // This ends 26 frames, 0.43 s, after the first press, with no report allowed so far. Both must
    // arrive in the next 20 frames.
    Frames(20);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("photo"), std::string::npos) << "not yet";
    testing::internal::CaptureStderr();
    Frames(20);
    const std::string log = testing::internal::GetCapturedStderr();
    size_t reports = 0;
    // Restarting one character after each hit counts every occurrence, so two reports in one log
    // are told apart from one.
    for (size_t at = log.find("photo"); at != std::string::npos; at = log.find("photo", at + 1))
        ++reports;
    EXPECT_EQ(reports, 2u) << log;
    EXPECT_LT(o->transform()->localScale().x, 1);
    EXPECT_GT(o->transform()->localScale().x, 0.97f);
    // With the gate closed a press does nothing.
    variable->m_clik = false;
    testing::internal::CaptureStderr();
    button->OnMouseDown();
    // The same 40 frames that were enough for the second press to report.
    Frames(40);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("photo"), std::string::npos);
}

}  // namespace
