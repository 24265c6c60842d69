// The quit and rate-app prompts in a whole SDK run, tapped at screen points through the real view
// template: one answer per prompt, the dimmed and blocked game behind the quit prompt, the stars' answers,
// the store page and the rate-app report with its reply applied.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Contents/C_Fader.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/MirtCenter.h"
#include "SDK/Net/Replies/TRate.h"
#include "SDK/Views/Fader.h"
#include "SDK/Views/Locales.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/Screens/GameTopPause.h"
#include "SDK/Views/Screens/ViewAppQuitTry.h"
#include "SDK/Views/Screens/ViewRateApp.h"
#include "SDK/Views/ViewsFullScreens.h"
#include "Support/ScreensFixture.h"

namespace {
using namespace SdkTesting;
using Engine::Vector2;
using Engine::Vector3;
using Mirt::EButtonResponse;
using Mirt::MirtCenter;
using Mirt::SDK::Net::TRate;
using namespace Mirt::SDK::UI;

// The service path on which the reply is set and the reports are counted.
const char* kRatePath = "/api/ETRateApp";
const char* kStorePage = "market://details?id=com.vuvizaz.salon.animals";

// Adds the two prompts to the running SDK of ScreensFixture. A test opens a prompt through
// MirtCenter, taps colliders at their screen points and collects the answers in a list, so a
// doubled answer is as visible as a missing one.
class PromptsTest : public ScreensFixture {
protected:
    // The SDK started, the game scene in front and the fader gone, so that taps reach the views.
    void Start(int width, int height, bool render = false) {
        // A fatal failure inside the base Start returns from that function alone. The macro stops
        // this one as well, before it uses views that may not exist.
        ASSERT_NO_FATAL_FAILURE(ScreensFixture::Start(width, height, render));
        quit = dynamic_cast<ViewAppQuitTry*>(ViewAppQuitTry::This());
        rate = dynamic_cast<ViewRateApp*>(ViewRateApp::This());
        ASSERT_TRUE(quit && rate);
        ASSERT_FALSE(quit->gameObject()->activeSelf());
        ASSERT_FALSE(rate->gameObject()->activeSelf());
    }
    void TurnToLandscape() { Turn(false); }
    // Stars are numbered from 1 and the list from 0, so star 4 is entry 3. A number outside the
    // list makes at() throw.
    const Engine::BoxCollider2D* Star(int number) const {
        return rate->mhl_spRenStars.at(number - 1)->gameObject()->GetComponent<Engine::BoxCollider2D>();
    }
    // How many stars show their lit picture; -1 when a star shows neither picture.
    int LitStars() const {
        int lit = 0;
        for (size_t i = 0; i < rate->mhl_spRenStars.size(); ++i) {
            const Engine::Sprite* sprite = rate->mhl_spRenStars[i]->sprite;
            if (!sprite) return -1;
            // The entry at index 0 must show a picture ending in 1_on or 1_off. A star with
            // another star's picture therefore gives -1 too, and mixed-up art is not mistaken for
            // a lit count.
            const std::string base = ViewRateApp::_STARS_FOLDER + std::to_string(i + 1);
            if (sprite->texture()->path() == base + "_on")
                ++lit;
            else if (sprite->texture()->path() != base + "_off")
                return -1;
        }
        return lit;
    }
    // True when both colliders and the background are on. A false result needs just one of them
    // off, which is why the quit test also checks parts of the host separately.
    bool HostBlocks() const {
        return host->mh_collider_2D->enabled() && host->mh_collider_3D->enabled() &&
               host->mh_spRenBackground->gameObject()->activeSelf();
    }

    ViewAppQuitTry* quit = nullptr;
    ViewRateApp* rate = nullptr;
    std::vector<EButtonResponse> answers;
};

// tapQuit picks the button that is pressed first and has to decide the answer.
struct QuitCase {
    const char* name;
    bool tapQuit;
    EButtonResponse expected;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class QuitPromptTest : public PromptsTest, public testing::WithParamInterface<QuitCase> {};

TEST_P(QuitPromptTest, AnswersOnceAfterItHasGone) {
    const QuitCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(720, 1280));
    // The order is checked inside the callback, at the moment of the answer: the prompt is already
    // hidden and the host no longer blocks, so a caller may open another view straight away.
    MirtCenter::Instance()->AppQuitTry([this](EButtonResponse r) {
        EXPECT_FALSE(quit->gameObject()->activeSelf()) << "the prompt is gone before the answer";
        EXPECT_FALSE(HostBlocks());
        answers.push_back(r);
    });
    ASSERT_TRUE(quit->gameObject()->activeInHierarchy());
    EXPECT_TRUE(HostBlocks());
    // Black at alpha 0.55 lets 45 % of the game's brightness through, the figure the picture test
    // measures.
    EXPECT_FLOAT_EQ(host->mh_spRenBackground->color.a, 0.55f);
    EXPECT_EQ(host->mh_spRenBackground->color.r, 0);

    ButtonTextLine* first = c.tapQuit ? quit->mh_butQuit : quit->mh_butLaiter;
    ButtonTextLine* other = c.tapQuit ? quit->mh_butLaiter : quit->mh_butQuit;
    Tap(first->boxCollider());
    // The other button, pressed while the first one's press still runs, must not answer as well.
    Tap(other->boxCollider());
    // A repeated tap on the button that already decided must not answer again.
    Tap(first->boxCollider());
    // Leaves time for a late second answer to arrive before the answers are counted.
    Steps(10);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], c.expected);
    EXPECT_FALSE(quit->gameObject()->activeSelf());
    EXPECT_FALSE(host->mh_collider_2D->enabled());
    EXPECT_FALSE(host->mh_spRenBackground->gameObject()->activeSelf());
    EXPECT_FALSE(Engine::Application::quitRequested()) << "quitting is the caller's decision";
}

// Records the pause calls a game-top bar would get.
struct BarSpy : IViewGameTopPause {
    bool showing = false;
    // Keeps the calls in order, so a pause without its release, or the two swapped, would be seen.
    std::vector<bool> calls;
    bool isShowing() const override { return showing; }
    void SetPause(bool isPause) override { calls.push_back(isPause); }
};

TEST_F(PromptsTest, QuitPromptPausesAGameTopBarOnlyWhileItShows) {
    ASSERT_NO_FATAL_FAILURE(Start(720, 1280));
    BarSpy bar;
    // A static pointer to a local object, so it is cleared at the end of the test before bar goes
    // out of scope.
    IViewGameTopPause::mi_bar = &bar;
    for (bool showing : {false, true}) {
        bar.showing = showing;
        bar.calls.clear();
        MirtCenter::Instance()->AppQuitTry([this](EButtonResponse r) { answers.push_back(r); });
        Tap(quit->mh_butLaiter->boxCollider());
        Steps(10);
        // A bar on show gets true when the prompt opens and false when it closes. A hidden one
        // must get no call, not even the release.
        const std::vector<bool> expected = showing ? std::vector<bool>{true, false} : std::vector<bool>{};
        EXPECT_EQ(bar.calls, expected) << showing;
    }
    IViewGameTopPause::mi_bar = nullptr;
    EXPECT_EQ(answers.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Buttons, QuitPromptTest,
                         testing::Values(QuitCase{"Quit", true, EButtonResponse::_YES},
                                         QuitCase{"Later", false, EButtonResponse::_LAITER}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromptsTest, QuitTextsStayInsideThePanelInBothOrientations) {
    ASSERT_NO_FATAL_FAILURE(Start(720, 1280));
    // The prompt is not opened here; the layout is checked while it is hidden. Portrait comes
    // first because Start used that size.
    for (bool portrait : {true, false}) {
        SCOPED_TRACE(portrait ? "portrait" : "landscape");
        if (!portrait) {
            ASSERT_NO_FATAL_FAILURE(TurnToLandscape());
        }
        const Vector3 panel = quit->mh_spRenBg->transform()->position();
        const float half = quit->mh_spRenBg->size.x / 2;
        const float top = panel.y + quit->mh_spRenBg->size.y / 2;
        for (Engine::TextMesh* title : {quit->mh_textTitle1, quit->mh_textTitle2}) {
            ASSERT_FALSE(title->text.empty());
            // The title's position is its left edge and the text runs to the right, so the right
            // end is this value plus the measured width.
            const float left = title->transform()->position().x;
            EXPECT_GT(left, panel.x - half);
            EXPECT_LT(left + MirtViews::This()->GetWidthTextMesh(title), panel.x + half) << title->text;
            EXPECT_LT(title->transform()->position().y, top);
        }
        EXPECT_EQ(quit->mh_textTitle2->fontSize, portrait ? 40 : 80) << "a short title keeps its size";
        // The captions end at their places, later on the right, quit left of it; the tap areas do not meet.
        const Engine::BoxCollider2D* later = quit->mh_butLaiter->boxCollider();
        const Engine::BoxCollider2D* quitBox = quit->mh_butQuit->boxCollider();
        // Box edges are the centre plus or minus half the width. The quit area must end before the
        // later area begins, or one tap could meet both buttons.
        const float laterLeft = Centre(later).x - later->size.x / 2;
        const float quitRight = Centre(quitBox).x + quitBox->size.x / 2;
        EXPECT_GT(later->size.x, 0);
        EXPECT_GT(quitBox->size.x, 0);
        EXPECT_LT(quitRight, laterLeft);
        EXPECT_LT(Centre(later).x + later->size.x / 2, panel.x + half);
        EXPECT_GT(Centre(quitBox).x - quitBox->size.x / 2, panel.x - half);

        // A word too wide for the panel shrinks the second title until it fits.
        const std::string shortTitle = quit->mh_textTitle2->text;
        quit->mh_textTitle2->text = "Pneumonoultramicroscopicsilicovolcanoconiosis!";
        // The argument is the size to start from, 40 in portrait and 80 in landscape, and the call
        // shrinks it as far as the current text needs. It has to be called again after each change
        // of text.
        quit->SetSizeTitle2(portrait ? 40 : 80);
        EXPECT_LT(quit->mh_textTitle2->fontSize, portrait ? 40 : 80);
        // Twice the measured width must stay within 80 % of the panel. For a panel 1 unit wide the
        // measured width may be at most 0.4.
        EXPECT_LE(2 * MirtViews::This()->GetWidthTextMeshWithSpace(quit->mh_textTitle2), 2 * half * 0.8f);
        // The short title and its size are restored, so the landscape pass begins with the text it
        // expects.
        quit->mh_textTitle2->text = shortTitle;
        quit->SetSizeTitle2(portrait ? 40 : 80);
    }
}

// One way to close the rate prompt, with the answer it must give and whether the store page opens.
struct RateCase {
    const char* name;
    int star;  // 0: the close button
    EButtonResponse expected;
    bool opensStore;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

class RatePromptTest : public PromptsTest, public testing::WithParamInterface<RateCase> {};

TEST_P(RatePromptTest, AnswersReportsAndAppliesTheReply) {
    const RateCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(720, 1280));
    ASSERT_EQ(rate->mhl_spRenStars.size(), 5u);
    // Set before the prompt opens, so the reply is ready when the report arrives. The three values
    // differ, so the checks below can tell where each one went: 9 to _QID, 120 to the next show
    // time and 3 to the minimum star count.
    service.SetReply(kRatePath, R"({"N":120,"Q":9,"R":3})");
    MirtCenter::Instance()->RateApp([this](EButtonResponse r) { answers.push_back(r); });
    ASSERT_TRUE(rate->gameObject()->activeInHierarchy());
    EXPECT_EQ(LitStars(), 0);
    EXPECT_FALSE(HostBlocks()) << "the rate prompt leaves the game's host off";

    if (c.star > 0) {
        Tap(Star(c.star));
        // Tapping star n lights n stars straight away, while the answer itself may come later.
        EXPECT_EQ(LitStars(), c.star);
    } else {
        Tap(rate->mh_butCancel->boxCollider());
    }
    // Taps after the choice change nothing.
    Tap(Star(1));
    Tap(rate->mh_butCancel->boxCollider());
    // The answer is awaited in steps, since it need not come within the tap's own frames.
    ASSERT_TRUE(StepUntil([this] { return !answers.empty(); }));
    Steps(10);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], c.expected);
    EXPECT_FALSE(rate->gameObject()->activeSelf());
    // The list of opened pages has one line per page, so comparing with a single line also proves
    // that the store was opened just once.
    EXPECT_EQ(OpenedUrls(), c.opensStore ? std::string(kStorePage) + "\n" : "");

    // The reply travels separately from the answer and can be applied after it, so it has to be
    // awaited too.
    ASSERT_TRUE(StepUntil([] { return TRate::_QID == 9; })) << "the reply is applied";
    EXPECT_EQ(TRate::_RATE_APP_TIME_SHOW_NEXT, 120);
    EXPECT_EQ(TRate::_MIN_COUNT_STAR_FOR_SHOW, 3);
    auto sent = service.Requests(kRatePath);
    ASSERT_EQ(sent.size(), 1u);
    // The report carries the answer as the integer value of its enum, so renumbering
    // EButtonResponse would change what the service receives.
    EXPECT_EQ(Field(sent[0], "AdPriceLevel"), std::to_string(static_cast<int>(c.expected)));
    // No reply has been applied when the first report is sent, so the rule id is still -1. The
    // second report below carries the 9 from this reply.
    EXPECT_EQ(Field(sent[0], "RuleId"), "-1");

    // A second showing starts unlit and answers anew.
    MirtCenter::Instance()->RateApp([this](EButtonResponse r) { answers.push_back(r); });
    EXPECT_EQ(LitStars(), 0);
    Tap(rate->mh_butCancel->boxCollider());
    ASSERT_TRUE(StepUntil([this] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1], EButtonResponse::_ESC);
    // The report may reach the service after the answer is given, so the test waits for the second
    // request before reading it.
    ASSERT_TRUE(StepUntil([this] { return service.RequestCount(kRatePath) == 2; }));
    EXPECT_EQ(Field(service.Requests(kRatePath)[1], "RuleId"), "9") << "the rule id of the last reply";
}

// Two stars give _NO and leave the store closed, four and five give _YES and open it, and the
// close button gives _ESC. The report is sent in each of the four cases.
INSTANTIATE_TEST_SUITE_P(Controls, RatePromptTest,
                         testing::Values(RateCase{"TwoStars", 2, EButtonResponse::_NO, false},
                                         RateCase{"FourStars", 4, EButtonResponse::_YES, true},
                                         RateCase{"FiveStars", 5, EButtonResponse::_YES, true},
                                         RateCase{"Cancel", 0, EButtonResponse::_ESC, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RateTitleTest, SizesPerLanguage) {
    struct Case {
        int language;
        const char* title;  // null: the language's own
        int portrait, landscape;
    };
    // The entries 43 and -5 expect the same title and sizes as 10, so an id outside the known
    // languages falls back instead of failing. A null title means that the language has its own
    // text, which must differ from the English one.
    const Case cases[] = {
        {10, "Rate now!", 40, 110}, {16, nullptr, 37, 100},     {22, nullptr, 35, 90},
        {30, nullptr, 40, 110},     {43, "Rate now!", 40, 110}, {-5, "Rate now!", 40, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const auto [title, portrait] = ViewRateApp::GetTitleSize(c.language, true);
        const auto [same, landscape] = ViewRateApp::GetTitleSize(c.language, false);
        // The orientation may change the size but not the words.
        EXPECT_EQ(title, same);
        if (c.title) {
            EXPECT_EQ(title, c.title);
        } else {
            EXPECT_NE(title, "Rate now!");
        }
        EXPECT_EQ(ViewRateApp::FontSizeOf(portrait), c.portrait);
        EXPECT_EQ(ViewRateApp::FontSizeOf(landscape), c.landscape);
    }
}

TEST_F(PromptsTest, RateTitleFollowsTheActiveLanguageAndOrientation) {
    ASSERT_NO_FATAL_FAILURE(Start(720, 1280));
    // The call returns the language that became active, so this also proves that 22 was accepted
    // and not replaced by another.
    ASSERT_EQ(Locales::This()->SetLanguageActive(22), 22);
    // An empty callback is allowed; this test looks at the layout and gives no answer.
    MirtCenter::Instance()->RateApp({});
    EXPECT_EQ(rate->mh_textTitle->text, ViewRateApp::GetTitleSize(22, true).first);
    EXPECT_EQ(rate->mh_textTitle->fontSize, 35);
    ASSERT_NO_FATAL_FAILURE(TurnToLandscape());
    // The prompt is still open when the screen turns, so the new layout has to resize its title:
    // from 35 to 90, the sizes listed for language 22 in the test above.
    EXPECT_EQ(rate->mh_textTitle->fontSize, 90);
    EXPECT_EQ(LitStars(), 0);
    // The stars sit inside the panel in a row, left to right.
    const float half = rate->mh_spRenBG->size.x / 2;
    const float panelX = rate->mh_spRenBG->transform()->position().x;
    // Starts at the panel's left edge and then holds the right edge of the star before. One
    // comparison thus checks both that the first star is inside and that the stars do not overlap.
    float previous = panelX - half;
    for (Engine::SpriteRenderer* star : rate->mhl_spRenStars) {
        const Engine::Bounds2D b = star->bounds();
        EXPECT_GT(b.min.x, previous);
        previous = b.max.x;
    }
    EXPECT_LT(previous, panelX + half);
}

// Pictures of the quit prompt over the game; with SALON_SCREENSHOT_DIR set they are also written there.
class QuitPictureTest : public PromptsTest, public testing::WithParamInterface<bool> {};

TEST_P(QuitPictureTest, DimsTheGameBehindAWhitePanel) {
    const bool portrait = GetParam();
    const int w = portrait ? 720 : 1280, h = portrait ? 1280 : 720;
    ASSERT_NO_FATAL_FAILURE(Start(w, h, true));
    // The game's own fade from black covers the whole screen: the game must stand still between the two
    // pictures.
    ASSERT_TRUE(StepUntil([] { return C_Fader::mc_this && !C_Fader::mc_this->gameObject()->activeSelf(); }));
    Step();
    const Engine::PixelImage before = Engine::Graphics::ReadPixels();
    MirtCenter::Instance()->AppQuitTry({});
    Step();
    const Engine::PixelImage after = Engine::Graphics::ReadPixels();
    ASSERT_EQ(after.width, w);
    if (const char* out = std::getenv("SALON_SCREENSHOT_DIR")) {
        EXPECT_TRUE(Engine::Graphics::SavePNG(
            (fs::path(out) / (portrait ? "quit-portrait.png" : "quit-landscape.png")).string()));
    }

    // Outside the panel the game shows through at 45 %.
    const int corners[][2] = {{4, 4}, {w - 5, h - 5}, {w / 2, h - 5}};
    for (const auto& p : corners) {
        const Engine::Color was = before.At(p[0], p[1]), now = after.At(p[0], p[1]);
        EXPECT_NEAR(now.r, was.r * 0.45f, 0.02f) << p[0] << ", " << p[1];
        EXPECT_NEAR(now.g, was.g * 0.45f, 0.02f) << p[0] << ", " << p[1];
        EXPECT_NEAR(now.b, was.b * 0.45f, 0.02f) << p[0] << ", " << p[1];
    }
    // Inside the panel, away from the texts, it is white.
    const Vector3 panel = quit->mh_spRenBg->transform()->position();
    const Vector2 size = quit->mh_spRenBg->size;
    const Vector2 inside = Pixel({panel.x - size.x * 0.25f, panel.y - size.y * 0.35f, panel.z});
    const Engine::Color c = after.At(static_cast<int>(inside.x), static_cast<int>(inside.y));
    EXPECT_GT(c.r, 0.97f);
    EXPECT_GT(c.g, 0.97f);
    EXPECT_GT(c.b, 0.97f);
}

// testing::Bool() runs the test with false and with true, which the name generator turns into
// Landscape and Portrait.
INSTANTIATE_TEST_SUITE_P(Orientations, QuitPictureTest, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Portrait" : "Landscape"); });

}  // namespace
