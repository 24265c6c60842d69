// The parental gate on the real view template: the questions it draws, taps on its buttons at screen
// points, the pop, shake and slides, and the facade's entry that brackets it with the full-screen host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Scene/World.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/MirtCenter.h"
#include "SDK/UMTD.h"
#include "SDK/Views/Base/ParentControlButton.h"
#include "SDK/Views/Fader.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/Screens/ViewParentControl.h"
#include "SDK/Views/ViewResources.h"
#include "SDK/Views/ViewsFullScreens.h"
#include "Support/ViewsReset.h"

using namespace Engine;
using namespace Mirt::SDK::UI;
using Mirt::EButtonResponse;

namespace {

// What the gate shows at one moment: the two addends and the choices in button order. Equality
// compares that order too, so the same numbers on other buttons count as a different question.
struct Question {
    int first = -1, second = -1;
    std::vector<int> choices;
    bool operator==(const Question&) const = default;
};

class GateTest : public ::testing::Test {
public:
    void SetUp() override { Start(1280, 720); }
    void TearDown() override { Runtime::ResetForTest(); }

    void Start(int width, int height, bool headlessImage = false) {
        SdkTesting::ResetViews();
        ComponentRegistry::Register<ParentControlButton>();
        ComponentRegistry::Register<ViewParentControl>();
        ViewParentControl::mi_this = nullptr;
        Random::InitState(1234);
        if (headlessImage) {
            ASSERT_TRUE(Graphics::InitHeadless(width, height));
        } else {
            Screen::SetSize(width, height);
        }
        GameObject::Create("Dispatcher")->AddComponent<Mirt::UMTD>();
        MirtViews::Create(nullptr);
        Frames(2);  // the root, then its first layout, run on the dispatcher
        gate = dynamic_cast<ViewParentControl*>(ViewParentControl::This());
        ASSERT_NE(gate, nullptr);
        ASSERT_EQ(gate->ml_butParentControl.size(), 3u);
        ASSERT_FALSE(gate->gameObject()->activeSelf());
    }

    static void Frame() { Runtime::Step(1.0 / 60); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Frames until done() holds; false if it never did within `limit` frames.
    static bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            Frame();
        return done();
    }

    // Press on one frame, release on the next, at the object's place on the screen.
    static void Tap(const Transform* at) {
        // Projecting the world position lets the same tap work at any screen size. The point is
        // taken once, so press and release land on the same spot even if the object moves in
        // between.
        Vector3 s = MirtViews::This()->camera()->WorldToScreenPoint(at->position());
        Input::FeedPointer(true, {s.x, s.y});
        Frame();
        Input::FeedPointer(false, {s.x, s.y});
        Frame();
    }

    // Shows the gate and returns once the slide-in is over, when it accepts answers.
    void ShowAndSettle() {
        gate->Show([this](EButtonResponse r) { answers.push_back(r); });
        ASSERT_TRUE(FramesUntil([this] { return !gate->m_routine; }));
    }
    // Reads the question from the visible labels and not from internal numbers, and checks on the
    // way that each button's caption agrees with its value. std::stoi throws if an addend label is
    // not a number.
    Question Current() const {
        Question q{std::stoi(gate->mh_textNumber_1->text), std::stoi(gate->mh_textNumber_2->text), {}};
        for (ParentControlButton* b : gate->ml_butParentControl) {
            EXPECT_EQ(b->mh_text->text, std::to_string(b->number()));
            q.choices.push_back(b->number());
        }
        return q;
    }
    // With the sum 7 and buttons 3, 7, 9, Choice(true) gives the 7 and Choice(false) the 3, the
    // first wrong one. The result is null when no button fits.
    ParentControlButton* Choice(bool right) const {
        for (ParentControlButton* b : gate->ml_butParentControl)
            if ((b->number() == gate->m_rndAnswer) == right) return b;
        return nullptr;
    }
    float PanelY() const { return gate->mh_trans->localPosition().y; }
    float RowX() const { return gate->mh_transNumbers->localPosition().x; }
    // The hidden position: half the scaled panel height plus one unit below the open place at 0. A
    // panel 1.5 units high would start at -1.75.
    float StartY() const {
        const float panel = gate->mh_transScale->localScale().y * gate->mc_spRenFrameBg->size.y;
        return -panel * 0.5f - 1;
    }

    ViewParentControl* gate = nullptr;
    std::vector<EButtonResponse> answers;
};

TEST_F(GateTest, QuestionsAreSolvableAndChoicesDistinct) {
    // The loop checks the bounds of single questions, while these sets gather which values turned
    // up, so that the end of the test can check that the full range is used.
    std::set<int> sums, sumPlaces, firsts, wrongChoices;
    for (int i = 0; i < 3000; ++i) {
        // Draws a question directly, without showing the gate, so thousands of draws need no
        // frames.
        gate->InitLocal();
        const Question q = Current();
        const int sum = gate->m_rndAnswer;
        ASSERT_GE(sum, 5);
        ASSERT_LE(sum, 9);
        ASSERT_EQ(q.first + q.second, sum);
        ASSERT_NE(q.first, q.second);
        ASSERT_GE(q.second, 1);
        ASSERT_EQ(gate->mh_textNumber_answer->text, "?");
        ASSERT_EQ(std::set<int>(q.choices.begin(), q.choices.end()).size(), 3u);
        // With three distinct choices, exactly one equal to the sum leaves two different wrong
        // ones.
        ASSERT_EQ(std::count(q.choices.begin(), q.choices.end(), sum), 1);
        for (size_t k = 0; k < q.choices.size(); ++k) {
            ASSERT_GE(q.choices[k], 0);
            ASSERT_LE(q.choices[k], 9);
            if (q.choices[k] == sum) {
                sumPlaces.insert(static_cast<int>(k));
            } else {
                wrongChoices.insert(q.choices[k]);
            }
        }
        sums.insert(sum);
        firsts.insert(q.first);
    }
    EXPECT_EQ(sums, (std::set<int>{5, 6, 7, 8, 9}));
    EXPECT_EQ(sumPlaces, (std::set<int>{0, 1, 2}));
    // The second addend is at least 1 and the sum at most 9, so the first runs from 0 to 8. An 8
    // can come up just as 8 + 1.
    EXPECT_EQ(firsts, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(wrongChoices.size(), 10u);  // every digit, 0 included, serves as a wrong choice
}

TEST_F(GateTest, QuestionsFollowTheSeededGenerator) {
    // Takes five questions in a row from the generator's present state, choices included.
    auto draw = [this] {
        std::vector<Question> qs;
        for (int i = 0; i < 5; ++i) {
            gate->InitLocal();
            qs.push_back(Current());
        }
        return qs;
    };
    Random::InitState(99);
    const auto first = draw();
    Random::InitState(99);
    // Both runs start from the same seed, so a draw from another random source, or state kept
    // between questions, would show up as a difference.
    EXPECT_EQ(draw(), first);
}

TEST_F(GateTest, SlidesInWithAFreshQuestionAndIgnoresTapsMeanwhile) {
    gate->Show([this](EButtonResponse r) { answers.push_back(r); });
    EXPECT_TRUE(gate->gameObject()->activeSelf());
    EXPECT_TRUE(gate->mc_spRenFon->gameObject()->activeSelf());
    // Checked before a frame has run: Show itself has to place the panel below and make the
    // dimming clear, or the first picture would flash the open gate.
    EXPECT_FLOAT_EQ(PanelY(), StartY());
    EXPECT_EQ(gate->mc_spRenFon->color.a, 0);
    EXPECT_EQ(gate->mh_textNumber_answer->text, "?");
    ParentControlButton* right = Choice(true);
    ASSERT_NE(right, nullptr);
    // Lets the slide get under way, so that the tap falls in the middle of it.
    Frames(3);
    Tap(right->transform());  // while sliding: the press plays, the answer is dropped
    ASSERT_TRUE(FramesUntil([this] { return !gate->m_routine; }));
    // An exact comparison, because the slide must end on its target and not merely near it.
    EXPECT_EQ(PanelY(), 0);
    EXPECT_NEAR(gate->mc_spRenFon->color.a, ViewParentControl::_ALPHA_FON, 0.02f);
    EXPECT_EQ(gate->mc_spRenFon->color.r, 0.04f);  // the scene's colour stays
    // Half a second more, so that a tap that was queued instead of dropped would show its effect.
    Frames(30);
    EXPECT_EQ(gate->mh_textNumber_answer->text, "?");
    EXPECT_FALSE(gate->m_routine);
    EXPECT_TRUE(answers.empty());
}

TEST_F(GateTest, WrongAnswerShakesThenDrawsANewQuestion) {
    ShowAndSettle();
    const Question before = Current();
    const float startX = RowX();
    Tap(Choice(false)->transform());
    // The shake begins some frames after the tap, so up to half a second is allowed for the
    // routine to start.
    ASSERT_TRUE(FramesUntil([this] { return static_cast<bool>(gate->m_routine); }, 30));
    ParentControlButton* right = Choice(true);
    float widest = 0;
    bool tappedRight = false;
    while (gate->m_routine) {
        widest = std::max(widest, std::abs(RowX() - startX));
        // Waiting for a first displacement makes sure that the shake is really running when the
        // right answer is tapped. Tap steps two frames of its own, and these are not measured.
        if (!tappedRight && widest > 0) {
            Tap(right->transform());  // during the shake: dropped
            tappedRight = true;
        }
        Frame();
    }
    // The row is sampled once a frame and can miss the exact peak, hence a lower bound somewhat
    // under the amplitude. The upper bound allows just for float rounding.
    EXPECT_GT(widest, 0.045f);
    EXPECT_LE(widest, ViewParentControl::_SHAKE_AMPLITUDE + 1e-5f);
    // Exact again: a remainder left after a shake would add up over several wrong answers.
    EXPECT_EQ(RowX(), startX);
    // 0.5 s at 2160 degrees a second is 1080. One frame of 1/60 s adds 36 degrees, so a tolerance
    // of 40 allows the shake to run one frame longer or shorter.
    EXPECT_NEAR(gate->m_angle, 1080, 40);  // half a second at 2160 degrees a second
    EXPECT_EQ(gate->mh_textNumber_answer->text, "?");
    EXPECT_NE(Current(), before);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(gate->gameObject()->activeSelf());

    const float angle = gate->m_angle;
    Tap(Choice(false)->transform());
    // The start has to be awaited before the end. The routine is still empty right after the tap,
    // so waiting for the end alone would succeed at once.
    ASSERT_TRUE(FramesUntil([this] { return static_cast<bool>(gate->m_routine); }, 30));
    ASSERT_TRUE(FramesUntil([this] { return !gate->m_routine; }));
    // A second shake adds about 1080 to the phase; even two frames short it gives 1008. A phase
    // reset to zero at the start would fail here.
    EXPECT_GT(gate->m_angle, angle + 1000);  // the phase keeps growing
}

TEST_F(GateTest, RightAnswerPopsPausesSlidesAwayThenSaysYes) {
    ShowAndSettle();
    const int sum = gate->m_rndAnswer;
    Tap(Choice(true)->transform());
    Transform* sumText = gate->mh_textNumber_answer->transform();
    float peak = 0;
    double popEnd = -1, slideStart = -1;
    bool closeTapped = false;
    float lastScale = -1;
    // Watches the animation frame by frame until the answer comes, for at most ten seconds, and
    // notes when the pop ends and when the slide starts.
    for (int i = 0; i < 600 && answers.empty(); ++i) {
        const float s = sumText->localScale().x;
        peak = std::max(peak, s);
        // The pop is over when the sum is on show and its scale is the same in two successive
        // samples. The 0.9 limit rules out a scale standing still near zero at the start of the
        // pop.
        if (popEnd < 0 && gate->mh_textNumber_answer->text != "?" && s == lastScale && s > 0.9f)
            popEnd = Time::time;
        // The open panel rests at exactly 0, so the first value below it marks the start of the
        // slide.
        if (slideStart < 0 && PanelY() < 0) slideStart = Time::time;
        if (popEnd >= 0 && !closeTapped) {
            Tap(gate->mc_butClosed->transform());  // in the pause: no effect
            closeTapped = true;
        }
        lastScale = s;
        Frame();
    }
    // One _YES and nothing else: the close button tapped in the pause must not add an _ESC or take
    // the answer's place.
    ASSERT_EQ(answers, (std::vector<EButtonResponse>{EButtonResponse::_YES}));
    EXPECT_EQ(gate->mh_textNumber_answer->text, std::to_string(sum));
    // The sum overshoots to 1.3 times its size before it settles. Sampling once a frame can miss
    // the top slightly, hence the tolerance.
    EXPECT_NEAR(peak, 1.3f, 0.03f);
    ASSERT_GE(popEnd, 0);
    ASSERT_GT(slideStart, popEnd);
    // Both moments are seen at frame steps, and the end of the pop needs two equal samples, so it
    // is noticed late. The slack of 0.05 s is three frames.
    EXPECT_GE(slideStart - popEnd, ViewParentControl::_PAUSE_HIT - 0.05);
    EXPECT_FALSE(gate->gameObject()->activeSelf());
    // The panel is left at its start position with the dimming clear, which is the state the next
    // show begins from.
    EXPECT_FLOAT_EQ(PanelY(), StartY());
    EXPECT_EQ(gate->mc_spRenFon->color.a, 0);
    // Gives a late second answer half a second to appear before the count is checked.
    Frames(30);
    EXPECT_EQ(answers.size(), 1u);

    // The next show starts from a full-size "?" again.
    ShowAndSettle();
    EXPECT_EQ(sumText->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(gate->mh_textNumber_answer->text, "?");
}

// The close button is tried on the first question and again after a wrong answer, when a shake has
// run and the question was replaced.
struct CloseCase {
    const char* name;
    bool wrongFirst;
};

class CloseTest : public GateTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, CloseButtonSlidesAwayAndSaysEscape) {
    ShowAndSettle();
    if (GetParam().wrongFirst) {
        Tap(Choice(false)->transform());
        // Two waits, first for the shake to start and then for it to end. The close tap below is
        // therefore made while the gate accepts taps again.
        ASSERT_TRUE(FramesUntil([this] { return static_cast<bool>(gate->m_routine); }, 30));
        ASSERT_TRUE(FramesUntil([this] { return !gate->m_routine; }));
    }
    Tap(gate->mc_butClosed->transform());
    // Once the routine runs, the slide away has begun. The gate must still be active and silent
    // here, because the answer is due after the slide.
    ASSERT_TRUE(FramesUntil([this] { return static_cast<bool>(gate->m_routine); }, 30));
    EXPECT_TRUE(gate->gameObject()->activeSelf());
    EXPECT_TRUE(answers.empty());  // not before the slide
    ASSERT_TRUE(FramesUntil([this] { return !answers.empty(); }));
    EXPECT_EQ(answers, (std::vector<EButtonResponse>{EButtonResponse::_ESC}));
    EXPECT_FALSE(gate->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(PanelY(), StartY());
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseTest,
                         ::testing::Values(CloseCase{"Straight", false},
                                           CloseCase{"AfterAWrongAnswer", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GateTest, FacadeBracketsTheGateWithTheHost) {
    auto* center = GameObject::Create("Center")->AddComponent<Mirt::MirtCenter>();
    IViewsFullScreens* host = ViewsFullScreens::This();
    // The interface offers the two colliders; the background needs the concrete class.
    auto* hostComponent = dynamic_cast<ViewsFullScreens*>(host);
    ASSERT_NE(hostComponent, nullptr);
    // Filled inside the callback, because by the time the test looks again the host is already
    // off.
    bool hostOnInside = false;
    center->ShowParentControl([&](EButtonResponse r) {
        answers.push_back(r);
        hostOnInside = host->collider_2D()->enabled() && host->collider_3D()->enabled();
    });
    EXPECT_TRUE(host->collider_2D()->enabled());
    EXPECT_TRUE(host->collider_3D()->enabled());
    // The host only blocks input with its colliders here. Its background stays hidden, since the
    // gate has a dimming sprite of its own.
    EXPECT_FALSE(hostComponent->mh_spRenBackground->gameObject()->activeSelf());
    EXPECT_TRUE(gate->gameObject()->activeSelf());
    ASSERT_TRUE(FramesUntil([this] { return !gate->m_routine; }));
    Tap(Choice(true)->transform());
    ASSERT_TRUE(FramesUntil([this] { return !answers.empty(); }));
    EXPECT_EQ(answers, (std::vector<EButtonResponse>{EButtonResponse::_YES}));
    EXPECT_TRUE(hostOnInside);  // the answer is forwarded before the host goes off
    // Both colliders have to go off after the answer, or the game behind would stay blocked.
    EXPECT_FALSE(host->collider_2D()->enabled());
    EXPECT_FALSE(host->collider_3D()->enabled());
    EXPECT_FALSE(hostComponent->mh_spRenBackground->gameObject()->activeSelf());
}

TEST(GateWithoutViews, FacadeDeniesAtOnce) {
    Runtime::ResetForTest();
    ViewParentControl::mi_this = nullptr;
    auto* center = GameObject::Create("Center")->AddComponent<Mirt::MirtCenter>();
    std::vector<EButtonResponse> answers;
    center->ShowParentControl([&](EButtonResponse r) { answers.push_back(r); });
    EXPECT_EQ(answers, (std::vector<EButtonResponse>{EButtonResponse::_ESC}));
    Runtime::ResetForTest();
}

// A screen size with the panel scale expected for it and the file name for the optional picture.
struct LayoutCase {
    const char* name;
    int width, height;
    float scale;
    const char* shotName;
};

class LayoutTest : public GateTest, public ::testing::WithParamInterface<LayoutCase> {
public:
    // Leaves out the inherited start at 1280 x 720; the test calls Start itself with its own size
    // and with rendering on. The inherited TearDown still runs.
    void SetUp() override {}
};

// Draws the open gate and checks the art at known points; with SALON_GATE_SHOTS set, keeps the picture there.
TEST_P(LayoutTest, LaysOutAndDrawsForTheOrientation) {
    const LayoutCase& c = GetParam();
    Start(c.width, c.height, true);
    const Vector2 screen = MirtViews::This()->screenFullSize();
    // The view is two units high, so its width is twice the aspect ratio: 1.125 for 720 x 1280 and
    // about 3.556 for 1280 x 720.
    ASSERT_NEAR(screen.x, 2.0f * c.width / c.height, 1e-3f);
    EXPECT_EQ(gate->mh_transScale->localScale(), Vector3(c.scale, c.scale, 1));
    EXPECT_EQ(gate->mc_spRenFon->size, screen);
    // The gate's collider spans the full screen like the dimming, so a tap beside the panel still
    // meets the gate.
    EXPECT_EQ(gate->mh_collider->size, screen);
    EXPECT_EQ(gate->mc_spRenFon->sprite, ViewResources::This()->rect_180_angle_0_pivol_center());
    IViewResources_ParentControl* art = ViewResources::This()->iParentControl();
    // In the order of the button list, which the loop below relies on when it compares by index.
    const Texture2D* colours[] = {art->butYellow(), art->butPink(), art->butGreen()};
    for (size_t i = 0; i < 3; ++i) {
        ParentControlButton* b = gate->ml_butParentControl[i];
        ASSERT_NE(b->mh_spRen->sprite, nullptr);
        EXPECT_EQ(b->mh_spRen->sprite->texture(), colours[i]);
        EXPECT_EQ(b->mh_spRen->sprite->pixelsPerUnit(), ViewParentControl::_PPU_ANSWER);
        // The tap area equals the picture's size in world units, so a change of pixels per unit
        // has to resize both together.
        EXPECT_EQ(b->mh_boxCollider->size, b->mh_spRen->sprite->size());
    }
    Sprite* closed = gate->mc_butClosed->mh_spRen->sprite;
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->texture(), art->butClosed());
    EXPECT_EQ(closed->pixelsPerUnit(), ViewParentControl::_PPU_CLOSED);

    ShowAndSettle();
    // One more frame with the slide finished, so the picture read back shows the gate at rest.
    Frame();
    const PixelImage image = Graphics::ReadPixels();
    // Turns a point in the object's own space into a pixel. The offsets below thus hold for both
    // orientations, although the portrait panel is scaled to 0.48.
    auto at = [&](const Transform* t, Vector3 local) {
        Vector3 s = MirtViews::This()->camera()->WorldToScreenPoint(t->TransformPoint(local));
        return image.At(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // Beside each caption, inside the button's face.
    const Color yellow = at(gate->ml_butParentControl[0]->transform(), {0.09f, -0.02f, 0});
    const Color pink = at(gate->ml_butParentControl[1]->transform(), {0.09f, -0.02f, 0});
    const Color green = at(gate->ml_butParentControl[2]->transform(), {0.09f, -0.02f, 0});
    // The limits are loose enough for shading yet still tell the buttons apart: yellow has blue
    // below 0.45, pink has it above 0.6.
    EXPECT_TRUE(yellow.r > 0.9f && yellow.g > 0.75f && yellow.b < 0.45f) << yellow.r << " " << yellow.g;
    EXPECT_TRUE(pink.r > 0.9f && pink.g < 0.75f && pink.b > 0.6f) << pink.r << " " << pink.g;
    EXPECT_TRUE(green.g > 0.7f && green.r < 0.5f) << green.r << " " << green.g;
    const Color frame = at(gate->mc_spRenFrameBg->transform(), {-0.9f, -0.6f, 0});
    // The three channels add up to at most 3, so a sum above 2.9 means an almost white frame.
    EXPECT_GT(frame.r + frame.g + frame.b, 2.9f);
    const Color corner = image.At(2, 2);  // the dimmed screen outside the panel
    EXPECT_LT(corner.r + corner.g + corner.b, 0.5f);

    if (const char* dir = std::getenv("SALON_GATE_SHOTS")) {
        EXPECT_TRUE(Graphics::SavePNG(std::string(dir) + "/" + c.shotName));
    }
}

INSTANTIATE_TEST_SUITE_P(Orientations, LayoutTest,
                         ::testing::Values(LayoutCase{"Portrait", 720, 1280, 0.48f, "gate-portrait.png"},
                                           LayoutCase{"Landscape", 1280, 720, 1, "gate-landscape.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
