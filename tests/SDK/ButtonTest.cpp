// SDK buttons and the view base, on the real view root: the press animation and its busy guard, the tap
// dispatch through the view camera, the instant button and the text link's layout.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Assets/Resources.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"
#include "Engine/Text/TextMesh.h"
#include "SDK/UMTD.h"
#include "SDK/Views/Base/AView.h"
#include "SDK/Views/Base/Button.h"
#include "SDK/Views/Base/ButtonTextLine.h"
#include "SDK/Views/Fader.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/ViewResources.h"
#include "SDK/Views/ViewsFullScreens.h"
#include "Support/ViewsReset.h"

using namespace Engine;
using namespace Mirt::SDK::UI;

namespace {

class PressButton : public AButton {
    COMPONENT_TYPE(PressButton)
};

std::vector<AButton*> g_clicks;

class ClickView : public AView {
    COMPONENT_TYPE(ClickView)
public:
    void Init() override {}
    void OnClick(AButton* aButton) override { g_clicks.push_back(aButton); }
    void SetLanguage() override {}
    void SetPortrait() override {}
    void SetLandscape() override {}
};

class ButtonTest : public ::testing::Test {
public:
    void SetUp() override {
        SdkTesting::ResetViews();
        GameObject::Create("Dispatcher")->AddComponent<Mirt::UMTD>();
        MirtViews::Create(nullptr);
        Frame();
        ASSERT_NE(MirtViews::This(), nullptr);
        g_clicks.clear();
    }
    void TearDown() override { Runtime::ResetForTest(); }

    static void Frame() { Runtime::Step(1.0 / 60); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    static Vector2 Pixel(Vector2 world) {
        Vector3 s = MirtViews::This()->camera()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Press on one frame, release on the next.
    static void Tap(Vector2 world) {
        Input::FeedPointer(true, Pixel(world));
        Frame();
        Input::FeedPointer(false, Pixel(world));
        Frame();
    }

    static ClickView* View(const std::string& name = "View") {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetLocalPosition({20, 20, 0});
        return o->AddComponent<ClickView>();
    }
    template <class T>
    static T* MakeButton(Vector3 position, EButton kind = EButton::_YES) {
        GameObject* o = GameObject::Create("Button");
        o->transform()->SetLocalPosition(position);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {0.4f, 0.2f};
        auto* button = o->AddComponent<T>();
        button->me_button = kind;
        button->m_clickScaleHeight = 1;
        button->mh_trans = o->transform();
        button->mh_boxCollider = box;
        return button;
    }
};

const Vector3 kAt{20.5f, 20, 0};
const Vector2 kAt2{20.5f, 20};

struct PressCase {
    const char* name;
    std::function<AButton*()> make;
    int framesAfterTap;  // frames from the press frame to the callback
};

void PrintTo(const PressCase& c, std::ostream* os) {
    *os << c.name;
}

class PressTest : public ButtonTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTest, ReportsAfterThePress) {
    const PressCase& c = GetParam();
    View();
    AButton* button = c.make();
    button->transform()->SetLocalScale({1, 1, 3});
    Input::FeedPointer(true, Pixel(kAt2));
    Frame();
    float smallest = 1;
    for (int frame = 1; frame <= c.framesAfterTap && g_clicks.empty(); ++frame) {
        Input::FeedPointer(false, Pixel(kAt2));
        Frame();
        smallest = std::min(smallest, button->transform()->localScale().x);
        EXPECT_EQ(button->transform()->localScale().x, button->transform()->localScale().y);
        if (frame < c.framesAfterTap) {
            EXPECT_TRUE(g_clicks.empty()) << "frame " << frame;
        }
    }
    ASSERT_EQ(g_clicks.size(), 1u);
    EXPECT_EQ(g_clicks[0], button);
    EXPECT_EQ(g_clicks[0]->eButton(), EButton::_YES);
    if (c.framesAfterTap > 0) {
        // The root's curve dips to -0.1 half-way.
        EXPECT_LT(smallest, 0.91f);
        EXPECT_EQ(button->transform()->localScale(), Vector3(1, 1, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PressTest,
    ::testing::Values(PressCase{"Animated", [] { return ButtonTest::MakeButton<PressButton>(kAt); }, 14},
                      PressCase{"TextLink", [] { return ButtonTest::MakeButton<ButtonTextLine>(kAt); }, 14},
                      PressCase{"Instant", [] { return ButtonTest::MakeButton<Button>(kAt); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, BusyButtonDropsTaps) {
    View("First");
    View("Second");  // both shown: both try to click the same button on each tap
    MakeButton<PressButton>(kAt);
    Tap(kAt2);
    Frames(3);
    Tap(kAt2);  // within the press
    Frames(20);
    EXPECT_EQ(g_clicks.size(), 1u);
    Tap(kAt2);  // idle again
    Frames(20);
    EXPECT_EQ(g_clicks.size(), 2u);
}

TEST_F(ButtonTest, CallbackRunsWhileStillBusy) {
    View();
    PressButton* button = MakeButton<PressButton>(kAt);
    bool busyInside = false;
    int calls = 0;
    button->Click([&](AButton* b) {
        ++calls;
        busyInside = static_cast<bool>(b->m_routine);
        b->Click([&](AButton*) { ++calls; });  // dropped: still busy
    });
    Frames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(busyInside);
    EXPECT_FALSE(button->m_routine);
}

TEST_F(ButtonTest, InstantButtonIsNeverBusy) {
    View();
    MakeButton<Button>(kAt);
    Tap(kAt2);
    EXPECT_EQ(g_clicks.size(), 1u);
    Tap(kAt2);
    EXPECT_EQ(g_clicks.size(), 2u);
}

TEST_F(ButtonTest, SwitchedOffMidPressIsNotLeftBusy) {
    View();
    PressButton* button = MakeButton<PressButton>(kAt);
    Tap(kAt2);
    Frames(4);
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    EXPECT_EQ(button->transform()->localScale(), Vector3(1, 1, 1));
    Frames(20);
    EXPECT_TRUE(g_clicks.empty());  // that press was cut off
    Tap(kAt2);
    Frames(20);
    EXPECT_EQ(g_clicks.size(), 1u);
}

struct DispatchCase {
    const char* name;
    std::function<void(ClickView*)> build;
    size_t clicks;
};

void PrintTo(const DispatchCase& c, std::ostream* os) {
    *os << c.name;
}

class DispatchTest : public ButtonTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, TapReachesTheNearestButton) {
    const DispatchCase& c = GetParam();
    ClickView* view = View();
    c.build(view);
    Tap(kAt2);
    EXPECT_EQ(g_clicks.size(), c.clicks);
}

GameObject* PlainCollider(float z) {
    GameObject* o = GameObject::Create("Plain");
    o->transform()->SetLocalPosition({kAt.x, kAt.y, z});
    o->AddComponent<BoxCollider2D>()->size = {1, 1};
    return o;
}

INSTANTIATE_TEST_SUITE_P(
    Hits, DispatchTest,
    ::testing::Values(DispatchCase{"Button", [](ClickView*) { ButtonTest::MakeButton<Button>(kAt); }, 1},
                      DispatchCase{"Nothing",
                                   [](ClickView*) {
                                       ButtonTest::MakeButton<Button>({22, 20, 0});
                                   },
                                   0},
                      DispatchCase{"PlainColliderInFront",
                                   [](ClickView*) {
                                       ButtonTest::MakeButton<Button>(kAt);
                                       PlainCollider(-0.5f);
                                   },
                                   0},
                      DispatchCase{"ButtonInFront",
                                   [](ClickView*) {
                                       PlainCollider(0.5f);
                                       ButtonTest::MakeButton<Button>(kAt);
                                   },
                                   1},
                      DispatchCase{"HiddenView",
                                   [](ClickView* view) {
                                       ButtonTest::MakeButton<Button>(kAt);
                                       view->Hide();
                                   },
                                   0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LinkCase {
    const char* name;
    TextAnchor anchor;
    float offset;  // of the caption's middle, in widths
};

void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class TextLinkTest : public ButtonTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(TextLinkTest, TapAreaAndUnderlineFollowTheCaption) {
    const LinkCase& c = GetParam();
    auto* link = MakeButton<ButtonTextLine>(kAt, EButton::_PRIVACY_POLICY);
    link->mh_text = link->gameObject()->AddComponent<TextMesh>();
    link->mh_text->anchor = c.anchor;
    link->mh_text->fontSize = 30;
    link->mh_text->characterSize = 0.05f;
    GameObject* line = GameObject::Create("Underline");
    line->transform()->SetParent(link->transform(), false);
    line->transform()->SetLocalPosition({5, -0.07f, -0.01f});
    link->mh_spRen = line->AddComponent<SpriteRenderer>();
    link->mh_spRen->size = {1, 0.02f};

    link->SetLanguage("Privacy policy");
    const float w = MirtViews::This()->GetWidthTextMesh(link->mh_text);
    ASSERT_GT(w, 0);
    EXPECT_EQ(link->mh_text->text, "Privacy policy");
    EXPECT_EQ(link->mh_boxCollider->size, Vector2(w, 0.2f));
    EXPECT_EQ(link->mh_boxCollider->offset, Vector2(c.offset * w, 0));
    EXPECT_EQ(line->transform()->localPosition(), Vector3(c.offset * w, -0.07f, -0.01f));
    EXPECT_EQ(link->mh_spRen->size, Vector2(w, 0.02f));

    const float half = link->SetLandscape(c.anchor, 60, 0.3f);
    const float wide = MirtViews::This()->GetWidthTextMesh(link->mh_text);
    EXPECT_GT(wide, 1.5f * w);  // measured at the new font size
    EXPECT_FLOAT_EQ(half, wide / 2);
    EXPECT_EQ(link->mh_text->fontSize, 60);
    EXPECT_EQ(link->mh_boxCollider->size, Vector2(wide, 0.3f));
    EXPECT_EQ(link->mh_boxCollider->offset, Vector2(c.offset * wide, 0));
    EXPECT_EQ(line->transform()->localPosition(), Vector3(c.offset * wide, -0.15f, -0.01f));
    EXPECT_EQ(link->mh_spRen->sprite, ViewResources::This()->rect_180_angle_0_pivol_center());
    EXPECT_FLOAT_EQ(link->mh_spRen->size.y, 0.03f);

    link->SetPortrait(c.anchor, 30, 0.2f);
    EXPECT_EQ(link->mh_boxCollider->size, Vector2(w, 0.2f));
    EXPECT_EQ(line->transform()->localPosition(), Vector3(c.offset * w, -0.1f, -0.01f));
}

INSTANTIATE_TEST_SUITE_P(Anchors, TextLinkTest,
                         ::testing::Values(LinkCase{"MiddleLeft", TextAnchor::MiddleLeft, 0.5f},
                                           LinkCase{"MiddleCenter", TextAnchor::MiddleCenter, 0},
                                           LinkCase{"MiddleRight", TextAnchor::MiddleRight, -0.5f},
                                           LinkCase{"UpperLeft", TextAnchor::UpperLeft, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
