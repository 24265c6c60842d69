// The SDK fader from the real view template: frame-by-frame steps, the starts from either end, chained
// fades, and what it draws half-way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "Engine/Assets/Resources.h"
#include "Engine/Physics/PointerEvents.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"
#include "SDK/UMTD.h"
#include "SDK/Views/Fader.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/ViewResources.h"
#include "SDK/Views/ViewsFullScreens.h"
#include "Support/ViewsReset.h"

using namespace Engine;
using namespace Mirt::SDK::UI;

namespace {

constexpr float kStep = 0.1f * Fader::_SPEED;  // one 0.1 s frame

class FaderTest : public ::testing::Test {
protected:
    void SetUp() override { SdkTesting::ResetViews(); }
    void TearDown() override { Runtime::ResetForTest(); }

    static void Frame(double seconds = 0.1) { Runtime::Step(seconds); }

    // The fader of a freshly made view root.
    static Fader* MakeFader() {
        // The dispatcher is in place before MirtViews::Create, and one short frame runs before the
        // callback is checked.
        GameObject::Create("Dispatcher")->AddComponent<Mirt::UMTD>();
        bool made = false;
        MirtViews::Create([&made] { made = true; });
        Frame(1.0 / 60);
        EXPECT_TRUE(made);
        // The cast gives null if the registered fader is of another type, so each test asserts the
        // pointer before using it.
        return dynamic_cast<Fader*>(Fader::This());
    }

    // Reads the colour of the sprite itself, so the tests check what is drawn and not just the
    // step counter.
    static float Alpha(const Fader* f) { return f->mh_sprite->color.a; }
    static bool Shown(const Fader* f) { return f->gameObject()->activeSelf(); }
    static Component* HitAtCentre() {
        return PointerEvents::HitTest({Screen::width() / 2.0f, Screen::height() / 2.0f});
    }
};

// Each frame adds 0.1233. Eight frames give 0.9864, still below 1, and the ninth gives 1.1097.
// Passing 1 does not end the fade yet; the tenth update does, and it runs the callback.
TEST_F(FaderTest, ToBlackAtATenthOfASecondPassesOneOnTheNinthUpdate) {
    Fader* fader = MakeFader();
    ASSERT_NE(fader, nullptr);
    ASSERT_FALSE(Shown(fader));
    int done = 0;
    fader->StartingTo50([&done] { ++done; });
    EXPECT_TRUE(Shown(fader));
    EXPECT_EQ(Alpha(fader), 0);

    for (int update = 1; update <= 8; ++update)
        Frame();
    EXPECT_LT(fader->m_step, 1);
    Frame();  // ninth
    EXPECT_NEAR(fader->m_step, 9 * kStep, 1e-4);
    EXPECT_NEAR(fader->m_step, 1.1097f, 1e-4);
    // On the ninth update the curve is evaluated at the overshot step, which has not been cut back
    // to 1.
    EXPECT_EQ(Alpha(fader), fader->mac_color.Evaluate(fader->m_step));
    EXPECT_EQ(done, 0);
    EXPECT_FALSE(fader->m_isFaderBlack);

    Frame();  // tenth
    EXPECT_EQ(done, 1);
    // Finishing sets the step from 1.1097 to exactly 1, so a fade back starts from a clean value.
    EXPECT_EQ(fader->m_step, 1);
    EXPECT_EQ(Alpha(fader), 1);
    EXPECT_TRUE(fader->m_isFaderBlack);

    // Black stays, and swallows taps.
    Frame();
    // The finished fade must not run its callback again on later frames.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Shown(fader));
    Component* hit = HitAtCentre();
    ASSERT_NE(hit, nullptr);
    // The tap at the centre has to land on the fader's own object, so views under the black screen
    // do not receive it.
    EXPECT_EQ(hit->gameObject(), fader->gameObject());
}

// Fading back from a clear screen jumps to full black at once and then counts down. The ninth
// frame reaches 1 - 1.1097 = -0.1097, and the tenth sets 0, hides the fader and runs the callback.
TEST_F(FaderTest, FromHalfOnAClearScreenStartsBlack) {
    Fader* fader = MakeFader();
    ASSERT_NE(fader, nullptr);
    int done = 0;
    fader->StartingFrom50([&done] { ++done; });
    EXPECT_TRUE(Shown(fader));
    EXPECT_EQ(Alpha(fader), 1);
    EXPECT_EQ(fader->m_step, 1);

    Frame();
    EXPECT_NEAR(fader->m_step, 1 - kStep, 1e-5);
    EXPECT_EQ(Alpha(fader), fader->mac_color.Evaluate(fader->m_step));
    // Starts at 2 because the first frame has already run above.
    for (int update = 2; update <= 10; ++update)
        Frame();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fader->m_step, 0);
    EXPECT_EQ(Alpha(fader), 0);
    EXPECT_FALSE(Shown(fader));
    // A hidden fader no longer takes taps, and this scene has nothing else that could.
    EXPECT_EQ(HitAtCentre(), nullptr);
}

TEST_F(FaderTest, BlackToTransparentFadesOnlyFromBlack) {
    Fader* fader = MakeFader();
    ASSERT_NE(fader, nullptr);
    int clear = 0;
    // With nothing to fade, the callback runs inside the call and the fader stays hidden.
    fader->BlackToTransparent([&clear] { ++clear; });
    EXPECT_EQ(clear, 1);
    EXPECT_FALSE(Shown(fader));

    // An empty callback is accepted; the fade finishes without one.
    fader->StartingTo50({});
    for (int update = 1; update <= 10; ++update)
        Frame();
    ASSERT_TRUE(fader->m_isFaderBlack);
    int fromBlack = 0;
    fader->BlackToTransparent([&fromBlack] { ++fromBlack; });
    // From black the callback must wait for the fade, unlike the immediate call above.
    EXPECT_EQ(fromBlack, 0);
    EXPECT_EQ(Alpha(fader), 1);
    for (int update = 1; update <= 10; ++update)
        Frame();
    EXPECT_EQ(fromBlack, 1);
    EXPECT_FALSE(Shown(fader));
    // The callback of the first call must not run again when the later fade ends.
    EXPECT_EQ(clear, 1);
}

// Two ways to fade to black and back: a finish callback that starts the fade back, and the whole cycle.
struct ChainCase {
    const char* name;
    std::function<void(Fader*, OnFader atBlack, OnFader atClear)> start;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

class FaderChainTest : public FaderTest, public ::testing::WithParamInterface<ChainCase> {};

// Both ways must take twenty updates: ten to black and ten back. If the fade back began one frame
// late, the step would still be 1 after the eleventh update.
TEST_P(FaderChainTest, FadeBackStartsWithoutALostFrame) {
    Fader* fader = MakeFader();
    ASSERT_NE(fader, nullptr);
    int atBlack = 0, atClear = 0;
    GetParam().start(
        fader, [&atBlack] { ++atBlack; }, [&atClear] { ++atClear; });

    for (int update = 1; update <= 10; ++update)
        Frame();
    EXPECT_EQ(atBlack, 1);
    EXPECT_EQ(fader->m_step, 1);
    Frame();  // the first frame after black already fades back
    EXPECT_NEAR(fader->m_step, 1 - kStep, 1e-5);
    // Update 19 is the ninth step back and takes the value just below 0; as on the way up, the end
    // comes one update later.
    for (int update = 12; update <= 19; ++update)
        Frame();
    EXPECT_EQ(atClear, 0);
    Frame();  // twentieth
    EXPECT_EQ(atClear, 1);
    EXPECT_EQ(atBlack, 1);
    EXPECT_FALSE(Shown(fader));
    // One more frame shows that the cycle neither repeats its callback nor starts over.
    Frame();
    EXPECT_EQ(atClear, 1);
}

INSTANTIATE_TEST_SUITE_P(Chains, FaderChainTest,
                         ::testing::Values(ChainCase{"FinishStartsFromHalf",
                                                     [](Fader* f, OnFader atBlack, OnFader atClear) {
                                                         // Captures by value, because this lambda runs ten
                                                         // frames later, when the parameters of the outer one
                                                         // are gone.
                                                         f->StartingTo50([f, atBlack, atClear] {
                                                             atBlack();
                                                             // Starts a new fade from inside the finish callback
                                                             // of the old one, so the fader must not overwrite
                                                             // the new state after the callback returns.
                                                             f->StartingFrom50(atClear);
                                                         });
                                                     }},
                                           ChainCase{"WholeCycle",
                                                     [](Fader* f, OnFader atBlack, OnFader atClear) {
                                                         f->StartingTo100(atBlack, atClear);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Screen pixels as 0..255 channels.
struct Rgb {
    int r, g, b;
};

Rgb At(const PixelImage& image, int x, int y) {
    Color c = image.At(x, y);
    // Rounds instead of truncating, so half intensity, 127.5, becomes 128 and not 127.
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}

TEST_F(FaderTest, HalfWayDarkensTheWholeScreen) {
    constexpr int kW = 320, kH = 180;
    ASSERT_TRUE(Graphics::InitHeadless(kW, kH));
    GameObject* game = GameObject::Create("Main Camera");
    game->transform()->SetLocalPosition({0, 0, -10});
    Camera* gameCamera = game->AddComponent<Camera>();  // the runtime's clear colour
    Fader* fader = MakeFader();
    ASSERT_NE(fader, nullptr);
    // Taken from the camera instead of being written out, so the expected values follow its
    // default colour.
    const Color clear = gameCamera->backgroundColor;

    fader->StartingTo50({});
    // Sets the half-way state directly; no frame runs after it, so the step cannot move before the
    // picture is drawn.
    fader->Prepair(0.5f);
    RenderPass::RenderAll();
    PixelImage image = Graphics::ReadPixels();
    ASSERT_EQ(image.width, kW);
    // The four corners, the centre and the middle of one edge would reveal an overlay that is too
    // small or off centre.
    const int points[][2] = {{0, 0},           {kW - 1, 0},      {0, kH - 1},
                             {kW - 1, kH - 1}, {kW / 2, kH / 2}, {kW / 2, 0}};
    for (const auto& p : points) {
        Rgb got = At(image, p[0], p[1]);
        // Black at half strength leaves half of each channel, so a channel of 100 should read
        // about 50. The tolerance is 3 of 255 levels.
        EXPECT_NEAR(got.r, clear.r * 255 / 2, 3) << p[0] << ", " << p[1];
        EXPECT_NEAR(got.g, clear.g * 255 / 2, 3) << p[0] << ", " << p[1];
        EXPECT_NEAR(got.b, clear.b * 255 / 2, 3) << p[0] << ", " << p[1];
    }
}

}  // namespace
