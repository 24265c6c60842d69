// The SDK's view root, built from the real template: creation, screen geometry, the orientation switch,
// the full-screen host's blocking colliders and the text measures.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/PointerEvents.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Scene/World.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/UMTD.h"
#include "SDK/Views/Fader.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/ViewResources.h"
#include "SDK/Views/ViewsFullScreens.h"
#include "Support/ViewsReset.h"

using namespace Engine;
using namespace Mirt::SDK::UI;

namespace {

// Global because the serializer creates the views, which leaves a test no chance to hand them a
// list. SetUp clears it so that calls from one case do not reach the next.
std::vector<std::string> g_viewCalls;

// A full-screen view that only records what the host asks of it.
class RecordingView : public Behaviour, public IViewFullScreen {
    // Together with the registration in SetUp this lets a template name RecordingView as a
    // component type.
    COMPONENT_TYPE(RecordingView)
public:
    // The object's name is put first, so the list shows which view was called as well as the
    // order.
    void Init() override { g_viewCalls.push_back(name() + " Init"); }
    void SetLanguage() override { g_viewCalls.push_back(name() + " SetLanguage"); }
    void SetPortrait() override { g_viewCalls.push_back(name() + " SetPortrait"); }
    void SetLandscape() override { g_viewCalls.push_back(name() + " SetLandscape"); }
};

class MirtViewsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdkTesting::ResetViews();
        ComponentRegistry::Register<RecordingView>();
        g_viewCalls.clear();
        GameObject::Create("Dispatcher")->AddComponent<Mirt::UMTD>();
    }
    void TearDown() override { Runtime::ResetForTest(); }

    static void Frame() { Runtime::Step(1.0 / 60); }

    // The callback holds a reference to a local counter, which is sound only because the frame
    // that calls it runs before the function returns. ASSERT cannot be used in a function that
    // returns a value, so callers check the result for null.
    static MirtViews* CreateViews() {
        int calls = 0;
        MirtViews::Create([&calls] { ++calls; });
        Frame();
        EXPECT_EQ(calls, 1);
        return dynamic_cast<MirtViews*>(MirtViews::This());
    }

    // A report from the platform with the screen at this size, run by the dispatcher.
    static void Report(MirtViews* views, int orientation, int width, int height) {
        // The size must change before the report is handled, since the handler measures the screen
        // as it then is.
        Screen::SetSize(width, height);
        views->ChangeOrientation(orientation);
        Frame();
    }

    // Looks in both scenes because the view root belongs to the one that is not destroyed; a
    // duplicate left in the active scene would be counted too.
    static int RootsWithViews() {
        int n = 0;
        for (Scene* s : {World::Get().activeScene(), World::Get().dontDestroyScene()})
            for (const auto& root : s->roots())
                if (root->GetComponent<MirtViews>()) ++n;
        return n;
    }
};

TEST_F(MirtViewsTest, SecondCreateOnlyCallsBack) {
    MirtViews* views = CreateViews();
    ASSERT_NE(views, nullptr);
    EXPECT_EQ(views->gameObject()->scene(), World::Get().dontDestroyScene());
    EXPECT_EQ(views->transform()->position(), Vector3(20, 20, -20));

    int calls = 0;
    MirtViews::Create([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);  // inside the call, not on the dispatcher
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(MirtViews::This(), views);
    EXPECT_EQ(RootsWithViews(), 1);
}

// Neither call finds a root when it is made, so both are queued. The first to run builds the root
// and the second has to find it then: a check made only at the time of the call would leave two.
TEST_F(MirtViewsTest, TwoCreatesBeforeTheDispatcherRunsMakeOneRoot) {
    int first = 0, second = 0;
    MirtViews::Create([&first] { ++first; });
    MirtViews::Create([&second] { ++second; });
    Frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(RootsWithViews(), 1);
}

TEST_F(MirtViewsTest, MissingTemplateLogsAndNeverCallsBack) {
    Resources::SetRoot(SALON_TEST_FIXTURES);
    int calls = 0;
    ::testing::internal::CaptureStderr();
    MirtViews::Create([&calls] { ++calls; });
    Frame();
    Frame();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(MirtViews::This(), nullptr);
    EXPECT_NE(log.find("ERROR.. 001 MirtViews"), std::string::npos) << log;
    EXPECT_NE(Engine::Application::quitError().find("MirtViews: the SDK's views"), std::string::npos)
        << "the start-up cannot complete, so the run ends with an error";
}

TEST_F(MirtViewsTest, ScreenGeometryComesFromTheViewCamera) {
    MirtViews* views = CreateViews();
    ASSERT_NE(views, nullptr);
    // 1280 x 720 with the screen 2 units high.
    EXPECT_NEAR(views->xLeft(), -16.0f / 9, 1e-4);
    // With a height of 2 the width is 2 * 1280 / 720 = 3.556, and the left edge lies at minus half
    // of that, -1.778.
    EXPECT_NEAR(views->screenFullSize().x, 32.0f / 9, 1e-4);
    EXPECT_EQ(views->screenFullSize().y, 2);
    // 3 stands for landscape and 1 for portrait, as the orientation cases further down use them.
    EXPECT_EQ(MirtViews::eScreenOrientation(), 3);
    EXPECT_FALSE(MirtViews::isScreenPortrait());

    // The view camera looks at the root; the game's camera, at the origin, does not see it.
    Vector3 centre = views->camera()->ScreenToWorldPoint({640, 360, 0});
    EXPECT_NEAR(centre.x, 20, 1e-4);
    EXPECT_NEAR(centre.y, 20, 1e-4);
    GameObject* game = GameObject::Create("Game camera");
    game->transform()->SetLocalPosition({0, 0, -10});
    EXPECT_TRUE(views->camera()->Sees(views->transform()->position()));
    // The root lies 20 units off in x and y, so a camera at the origin never draws the SDK's views
    // over the game.
    EXPECT_FALSE(game->AddComponent<Camera>()->Sees(views->transform()->position()));

    // The fader and the host are laid out over the whole screen with the store's panel sprite.
    Vector2 full = views->screenFullSize();
    Sprite* panel = ViewResources::This()->rect_180_angle_0_pivol_center();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->texture()->width(), 180);
    // The sprite is 180 wide with borders of 60, which leaves 180 - 60 - 60 = 60 in the middle to
    // stretch, so it can cover the whole screen without distorting its corners.
    EXPECT_EQ(panel->border(), (std::array<float, 4>{60, 60, 60, 60}));
    EXPECT_NE(ViewResources::This()->rect_180_angle_34_pivol_center(), nullptr);
    Fader* fader = views->mc_fader;
    EXPECT_EQ(fader->mh_sprite->sprite, panel);
    EXPECT_EQ(fader->mh_sprite->size, full);
    EXPECT_EQ(fader->mh_boxCollider->size, full);
    ViewsFullScreens* host = views->mc_viewsFullScreens;
    EXPECT_EQ(host->mh_spRenBackground->sprite, panel);
    EXPECT_EQ(host->mh_spRenBackground->size, full);
    EXPECT_EQ(host->collider_2D()->size, full);
    // The 3D collider needs some depth, so it takes the screen's size with 0.1 in z.
    EXPECT_EQ(host->collider_3D()->size, Vector3(full.x, full.y, 0.1f));
}

// One report from the platform and what should remain of it. The stored orientation may change
// without a new layout, as from 3 to 4, which are both landscape.
struct OrientationCase {
    const char* name;
    int start;  // the layout before the report: 1 portrait, 3 landscape
    int report;
    int stored;  // expected afterwards
    bool relayout;
};

void PrintTo(const OrientationCase& c, std::ostream* os) {
    *os << c.name;
}

class OrientationTest : public MirtViewsTest, public ::testing::WithParamInterface<OrientationCase> {};

// Values are taken before the report and compared after it. Going from 1 to 2 is stored but keeps
// the layout, going from 3 to 2 lays everything out again, and reports 0 and 5 change neither.
TEST_P(OrientationTest, RelaysOutOnlyOnAChangeOfClass) {
    const OrientationCase& c = GetParam();
    // A texture whose sprite differs between the classes (500 pixels per unit portrait, 540 landscape).
    Resources::LoadTemplate("Mirt/mirtViews")->GetComponent<ViewResources>()->mr_switchBg =
        Texture2D::Create(4, 4, std::vector<uint8_t>(4 * 4 * 4, 255));
    // The texture had to go into the template before this call, because the views are built from
    // that template. Its 4 by 4 pixels take 4 bytes each, hence the 64 bytes.
    MirtViews* views = CreateViews();
    ASSERT_NE(views, nullptr);
    // SetUp leaves the screen in landscape, so a portrait start needs a report of its own first.
    if (c.start == 1) Report(views, 1, 720, 1280);
    ASSERT_EQ(MirtViews::eScreenOrientation(), c.start);

    Vector2 faderSizeBefore = views->mc_fader->mh_sprite->size;
    Sprite* switchBefore = ViewResources::This()->iSettings()->switchBg();
    ASSERT_NE(switchBefore, nullptr);
    // A new screen size for real orientations; the ignored reports keep the screen as it is.
    const bool portrait = c.report == 1 || c.report == 2;
    const bool landscape = c.report == 3 || c.report == 4;
    // The new sizes differ from the starting ones even within a class, such as 720 to 800 wide in
    // portrait. That makes a skipped layout visible.
    const int w = portrait ? 800 : landscape ? 1280 : Screen::width();
    const int h = portrait ? 1280 : landscape ? 800 : Screen::height();
    Report(views, c.report, w, h);

    EXPECT_EQ(MirtViews::eScreenOrientation(), c.stored);
    // The edge follows the screen on every report.
    EXPECT_NEAR(views->xLeft(), -static_cast<float>(w) / h, 1e-4);
    Sprite* switchAfter = ViewResources::This()->iSettings()->switchBg();
    if (c.relayout) {
        EXPECT_EQ(views->mc_fader->mh_sprite->size, views->screenFullSize());
        EXPECT_NE(switchAfter, switchBefore);
        ASSERT_NE(switchAfter, nullptr);
        // The sprite was made anew for the new class, so its scale must match the orientation just
        // reported.
        EXPECT_EQ(switchAfter->pixelsPerUnit(), portrait ? 500 : 540);
    } else {
        // In the change from portrait to upside down the screen widens from 1.125 to 1.25 units,
        // yet the fader keeps its 1.125, because only a change of class lays it out again.
        EXPECT_EQ(views->mc_fader->mh_sprite->size, faderSizeBefore);
        EXPECT_EQ(switchAfter, switchBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, OrientationTest,
                         ::testing::Values(OrientationCase{"PortraitToUpsideDown", 1, 2, 2, false},
                                           OrientationCase{"PortraitToLandscape", 1, 4, 4, true},
                                           OrientationCase{"LandscapeToPortrait", 3, 2, 2, true},
                                           OrientationCase{"LandscapeLeftToRight", 3, 4, 4, false},
                                           OrientationCase{"AutoRotationIgnored", 1, 5, 1, false},
                                           OrientationCase{"NoneIgnored", 3, 0, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MirtViewsTest, HostBlocksTheGameOnlyWhileActivated) {
    ASSERT_NE(CreateViews(), nullptr);
    IViewsFullScreens* host = ViewsFullScreens::This();
    ASSERT_NE(host, nullptr);
    SpriteRenderer* background = static_cast<ViewsFullScreens*>(host)->mh_spRenBackground;
    GameObject* hostObject = host->collider_2D()->gameObject();
    const Vector2 centre{640, 360}, corner{1, 1};
    EXPECT_FALSE(background->gameObject()->activeSelf());
    EXPECT_EQ(PointerEvents::HitTest(centre), nullptr);

    // The argument governs the background alone. With false both colliders still block input, and
    // the game stays visible beneath.
    host->Activated(false);
    EXPECT_TRUE(host->collider_2D()->enabled());
    EXPECT_TRUE(host->collider_3D()->enabled());
    EXPECT_FALSE(background->gameObject()->activeSelf());
    // The corner is tried as well as the centre to show that the collider reaches the edges of the
    // screen.
    for (Vector2 at : {centre, corner}) {
        Component* hit = PointerEvents::HitTest(at);
        ASSERT_NE(hit, nullptr) << at.x << ", " << at.y;
        EXPECT_EQ(hit->gameObject(), hostObject);
    }

    host->Activated(true, 0.55f);
    EXPECT_TRUE(background->gameObject()->activeInHierarchy());
    // The second argument becomes the alpha of a black background.
    EXPECT_EQ(background->color, Color(0, 0, 0, 0.55f));

    host->Deactivated();
    EXPECT_FALSE(background->gameObject()->activeSelf());
    EXPECT_FALSE(host->collider_2D()->enabled());
    EXPECT_FALSE(host->collider_3D()->enabled());
    EXPECT_EQ(PointerEvents::HitTest(centre), nullptr);
}

// A host with two of its eight views; the file lists them against the host's order.
constexpr const char* kHostWithViews = R"({"name": "Host",
  "components": [{"type": "ViewsFullScreens", "mh_spRenBackground": "Host/Background",
                  "mc_viewSettings": "Host/Settings", "mc_viewInterstitial": "Host/Interstitial"}],
  "children": [{"name": "Background", "components": [{"type": "SpriteRenderer"}]},
               {"name": "Settings", "components": [{"type": "RecordingView"}]},
               {"name": "Interstitial", "components": [{"type": "RecordingView"}]}]})";

// The template lists settings before interstitial, but the host calls them the other way round, so
// the order comes from the host and not from the file. The references left out of the template are
// null and must be skipped.
TEST_F(MirtViewsTest, HostForwardsToTheViewsItHasInItsOrder) {
    LoadResult loaded = SceneSerializer::LoadTemplate(kHostWithViews, "host.prefab");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // The copy is made from the loaded template, whose roots stay owned by the load result.
    GameObject* copy = Instantiate(loaded.roots.front().get());
    auto* host = copy->GetComponent<ViewsFullScreens>();
    ASSERT_NE(host, nullptr);
    // The copy's references point at the copy's own views.
    ASSERT_NE(host->mc_viewSettings, nullptr);
    // The reference has the interface type, which gives no access to the game object, so it is
    // cast across to the component. A parent other than the copy would mean the reference still
    // points into the template.
    EXPECT_EQ(dynamic_cast<Component*>(host->mc_viewSettings)->gameObject()->parent(), copy);

    host->Init();
    host->SetPortrait();
    host->SetLanguage();
    host->Init();  // a second one does nothing
    // Two views times three calls make six entries. The second Init would add two more if it were
    // not ignored.
    EXPECT_EQ(g_viewCalls, (std::vector<std::string>{"Interstitial Init", "Settings Init",
                                                     "Interstitial SetPortrait", "Settings SetPortrait",
                                                     "Interstitial SetLanguage", "Settings SetLanguage"}));
    EXPECT_FALSE(host->mh_spRenBackground->gameObject()->activeSelf());

    // A reference to an object that is no view fails the file.
    std::string wrong = kHostWithViews;
    // 13 is the length of the replaced path. The reference now leads to an object that has only a
    // sprite renderer, and loading must fail and name the interface instead of leaving the field
    // null.
    wrong.replace(wrong.find("Host/Settings"), 13, "Host/Background");
    LoadResult bad = SceneSerializer::LoadTemplate(wrong, "host.prefab");
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find("IViewFullScreen"), std::string::npos) << bad.error;
}

TEST_F(MirtViewsTest, TextWidthIsTheSumOfGlyphAdvances) {
    MirtViews* views = CreateViews();
    ASSERT_NE(views, nullptr);
    // The size of 40 and the scale of 0.05 are fixed here, so the widths below differ only by
    // their text.
    auto text = [](const std::string& s) {
        auto* t = GameObject::Create("Text")->AddComponent<TextMesh>();
        t->text = s;
        t->fontSize = 40;
        t->characterSize = 0.05f;
        return t;
    };
    TextMesh* empty = text("");
    EXPECT_EQ(views->GetWidthTextMesh(empty), 0);
    EXPECT_EQ(views->GetWidthTextMeshWithSpace(empty), 0);
    // A null text counts as zero width, like an empty one, so callers need not check first.
    EXPECT_EQ(views->GetWidthTextMesh(nullptr), 0);

    TextMesh* wide = text("WWWWW");
    float advance = Font::Default()->Advance(std::string_view("WWWWW"), 40, FontStyle::Normal);
    ASSERT_GT(advance, 0);
    // The advance at size 40 is scaled by the character size and by 0.1: an advance of 200 gives
    // 200 * 0.05 * 0.1 = 1 unit.
    EXPECT_NEAR(views->GetWidthTextMesh(wide), advance * 0.05f * 0.1f, 1e-5);

    TextMesh* words = text("ab WWWWW");
    // For a text with a space this measure gives the width of the word WWWWW alone, not of the
    // whole line, while the plain measure counts every glyph.
    EXPECT_FLOAT_EQ(views->GetWidthTextMeshWithSpace(words), views->GetWidthTextMesh(wide));
    EXPECT_GT(views->GetWidthTextMesh(words), views->GetWidthTextMesh(wide));
    // A mirrored, doubled text is twice as wide.
    float single = views->GetWidthTextMesh(words);
    // The scale counts by its size without its sign: -2 doubles the width instead of making it
    // negative.
    words->transform()->SetLocalScale({-2, 1, 1});
    EXPECT_FLOAT_EQ(views->GetWidthTextMesh(words), 2 * single);
}

}  // namespace
