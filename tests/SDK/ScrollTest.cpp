// The scroll on the real view root: taps against drags, spring-back at either end and coasting after a
// swipe. The viewport is 1 unit high with its top at y 20.5; the content is 3 units long, so it scrolls
// from 0 to 2.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Assets/Resources.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"
#include "SDK/UMTD.h"
#include "SDK/Views/Base/Button.h"
#include "SDK/Views/Fader.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/Scroll.h"
#include "SDK/Views/ViewResources.h"
#include "SDK/Views/ViewsFullScreens.h"
#include "Support/ViewsReset.h"

using namespace Engine;
using namespace Mirt::SDK::UI;

namespace {

// Stands in for a view that scrolls: hands every frame to the scroll.
class ScrollOwner : public Behaviour {
    COMPONENT_TYPE(ScrollOwner)
public:
    Scroll* scroll = nullptr;
    // The pointer is used unchecked, so it must be set before the first frame runs; SetUp assigns
    // it in the same statement that creates the owner.
    void Update() override { scroll->OnUpdater(); }
};

class ScrollTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdkTesting::ResetViews();
        GameObject::Create("Dispatcher")->AddComponent<Mirt::UMTD>();
        MirtViews::Create(nullptr);
        Frame();
        ASSERT_NE(MirtViews::This(), nullptr);

        GameObject* viewport = GameObject::Create("Scroll");
        viewport->transform()->SetLocalPosition({20, 20.5f, 0});
        auto* box = viewport->AddComponent<BoxCollider2D>();
        scroll = viewport->AddComponent<Scroll>();
        scroll->m_camera = MirtViews::This()->camera();
        scroll->mh_trans = viewport->transform();
        scroll->mh_colliderScroll = box;
        scroll->SetColliderSize({2, 1}, {0, -0.5f});
        content = Child("Content", viewport, {0, 0, 0});
        scroll->mh_transParentPoint = content->transform();
        scroll->mh_transPointTopLeft = Child("TopLeft", content, {-1, 5, 0})->transform();
        scroll->mh_transPointBottonRight = Child("BottomRight", content, {1, 0, 0})->transform();
        GameObject* item = Child("Item", content, {0.6f, -0.5f, -0.1f});
        item->AddComponent<BoxCollider2D>()->size = {0.4f, 0.2f};
        button = item->AddComponent<Button>();
        scroll->Init([this](AButton* b) { clicks.push_back(b); });
        scroll->SetPositionStart(-3);
        GameObject::Create("Owner")->AddComponent<ScrollOwner>()->scroll = scroll;
    }
    void TearDown() override { Runtime::ResetForTest(); }

    static GameObject* Child(const std::string& name, GameObject* parent, Vector3 local) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        o->transform()->SetLocalPosition(local);
        return o;
    }
    static void Frame() { Runtime::Step(1.0 / 60); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    static Vector2 Pixel(Vector2 world) {
        Vector3 s = MirtViews::This()->camera()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Down at `from`, `steps` held frames moving evenly to `to`, released there.
    static void Drag(Vector2 from, Vector2 to, int steps, bool touch = false) {
        Input::FeedPointer(true, Pixel(from), touch);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            float k = static_cast<float>(i) / steps;
            Input::FeedPointer(true, Pixel(from + (to - from) * k), touch);
            Frame();
        }
        Input::FeedPointer(false, Pixel(to), touch);
        Frame();
    }
    float ContentY() const { return content->transform()->localPosition().y; }

    Scroll* scroll = nullptr;
    GameObject* content = nullptr;
    Button* button = nullptr;
    std::vector<AButton*> clicks;
};

// The centre of the item; kOnScroll below lies inside the viewport but left of the item's box, so
// a press there meets the scroll alone.
const Vector2 kOnItem{20.6f, 20};
const Vector2 kOnScroll{19.5f, 20};

TEST_F(ScrollTest, StartPlacesTheContentAndItsEnd) {
    // Leaves the content scrolled away from 0, so the zero expected below shows that
    // SetPositionStart resets an earlier scroll.
    Drag(kOnScroll, {19.5f, 20.7f}, 5);
    scroll->SetPositionStart(-4);
    EXPECT_EQ(ContentY(), 0);
    EXPECT_EQ(scroll->mh_transPointTopLeft->localPosition(), Vector3(-1, 0, 0));
    EXPECT_EQ(scroll->mh_transPointBottonRight->localPosition(), Vector3(-1, -4, 0));
    EXPECT_EQ(scroll->m_pointEnd, -4);
}

struct GestureCase {
    const char* name;
    Vector2 from, to;
    float contentY;
    size_t clicks;
};

// GoogleTest finds this overload by the argument's type and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const GestureCase& c, std::ostream* os) {
    *os << c.name;
}

class GestureTest : public ScrollTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(GestureTest, TellsTapsFromDrags) {
    const GestureCase& c = GetParam();
    Drag(c.from, c.to, 4);
    EXPECT_NEAR(ContentY(), c.contentY, 1e-4);
    // Fatal on purpose of the index below: clicks[0] may only be read once the count is known to
    // match.
    ASSERT_EQ(clicks.size(), c.clicks);
    if (c.clicks) {
        EXPECT_EQ(clicks[0], button);
    }
    Frames(60);  // a mouse drag measures no swipe speed: nothing coasts
    EXPECT_NEAR(ContentY(), c.contentY, 1e-4);
}

// The sideways release at x 20.72 is still inside the item's box, which ends at 20.8, so it is the
// distance from the down point that cancels the click. The two 0.5 drags differ only in where they
// begin: on the scroll the content follows, on the item it stays at 0.
INSTANTIATE_TEST_SUITE_P(
    Gestures, GestureTest,
    ::testing::Values(GestureCase{"SmallMoveOnItemClicks", kOnItem, {20.6f, 20.012f}, 0, 1},
                      GestureCase{"SmallMoveOnScrollDoesNotDrag", kOnScroll, {19.5f, 20.012f}, 0, 0},
                      GestureCase{"ReleaseFarFromTheDownPoint", kOnItem, {20.72f, 20}, 0, 0},
                      GestureCase{"DragFollowsTheFinger", kOnScroll, {19.5f, 20.5f}, 0.5f, 0},
                      GestureCase{"DragFromAnItemDoesNotScroll", kOnItem, {20.6f, 20.5f}, 0, 0},
                      GestureCase{"DownOnNothing", {22, 20}, {22, 20}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollTest, SpringsBackToTheStart) {
    Drag(kOnScroll, {19.5f, 19.7f}, 4);
    EXPECT_NEAR(ContentY(), -0.3f, 1e-4);
    // A tap while it springs back is ignored.
    Input::FeedPointer(true, Pixel(kOnItem));
    Frame();
    Input::FeedPointer(false, Pixel(kOnItem));
    Frame();
    // With the two tap frames this makes 17 since the release: 17 * 3.4 / 60 = 0.963, just short
    // of 1, so the content must still be below 0.
    Frames(15);
    EXPECT_LT(ContentY(), 0);
    EXPECT_GT(ContentY(), -0.3f);
    Frame();  // 18 frames of 3.4 per second pass 1
    EXPECT_EQ(ContentY(), 0);
    EXPECT_TRUE(clicks.empty());

    Frame();  // the handler notices the end
    // The same point for down, hold and release makes this a plain tap, which shows that clicks
    // work again once the spring has ended.
    Drag(kOnItem, kOnItem, 1);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ScrollTest, SpringsBackToTheEnd) {
    // The pointer leaves the viewport's top at 20.5 and the content still follows for the full 2.5
    // units, 0.5 past the end.
    Drag({19.5f, 19.6f}, {19.5f, 22.1f}, 10);
    EXPECT_NEAR(ContentY(), 2.5f, 1e-4);
    // The return again takes 18 frames although it covers 0.5 here and 0.3 at the start: the
    // duration is fixed, not the speed.
    Frames(17);
    EXPECT_GT(ContentY(), 2);
    Frame();
    EXPECT_EQ(ContentY(), 2);
}

TEST_F(ScrollTest, ContentShorterThanTheViewportSpringsBackToItsStartFromBelow) {
    scroll->SetPositionStart(-0.4f);  // the end 0.4 under the top of a viewport 1 tall
    Drag({19.5f, 19.6f}, {19.5f, 19.9f}, 6);
    EXPECT_NEAR(ContentY(), 0.3f, 1e-4);
    Frames(20);
    EXPECT_EQ(ContentY(), 0) << "not below its start";
}

struct CoastCase {
    const char* name;
    float before;  // a slow mouse drag first
    float swipe;   // then this, by touch or mouse
    float step;    // per frame: the swipe's speed
    bool touch;
    float low, high;  // where the content comes to rest
};

void PrintTo(const CoastCase& c, std::ostream* os) {
    *os << c.name;
}

class CoastTest : public ScrollTest, public ::testing::WithParamInterface<CoastCase> {};

TEST_P(CoastTest, CoastsAfterASwipeAndStopsAtAnEnd) {
    const CoastCase& c = GetParam();
    if (c.before != 0) {
        // Slow or not, a mouse drag does not coast, so the content stays at the wanted offset
        // until the real swipe begins.
        Drag(kOnScroll, {kOnScroll.x, kOnScroll.y + c.before}, 20);
        ASSERT_NEAR(ContentY(), c.before, 1e-4);
    }
    const Vector2 from{kOnScroll.x, 20.1f};
    // Adding 0.5 before the cast rounds to the nearest count, since a float quotient just under 5
    // would otherwise be cut to 4. A swipe of 0.4 at 0.05 per frame takes 8 steps; abs covers
    // downward swipes.
    const int steps = static_cast<int>(std::abs(c.swipe) / c.step + 0.5f);
    Drag(from, {from.x, from.y + c.swipe}, steps, c.touch);
    EXPECT_NEAR(ContentY(), c.before + c.swipe, 1e-4);
    Frames(60);
    const float rest = ContentY();
    EXPECT_GE(rest, c.low);
    EXPECT_LE(rest, c.high);
    // The exact comparison after 30 more frames proves that the content has stopped, not merely
    // slowed down.
    Frames(30);
    EXPECT_EQ(ContentY(), rest);
}

// Equal bounds demand an exact stop at an end. The slow swipe is released at 0.4 and must coast on
// by 0.2 to 0.6. The mouse case repeats the first swipe and has to stay at 1.
INSTANTIATE_TEST_SUITE_P(
    Swipes, CoastTest,
    ::testing::Values(CoastCase{"UpSnapsToTheEnd", 0, 1.0f, 0.2f, true, 2, 2},
                      CoastCase{"DownSnapsToTheStart", 1.0f, -0.4f, 0.2f, true, 0, 0},
                      CoastCase{"SlowSwipeStopsInside", 0, 0.4f, 0.05f, true, 0.6f, 1.0f},
                      CoastCase{"MouseSwipeDoesNotCoast", 0, 1.0f, 0.2f, false, 1 - 1e-4f, 1 + 1e-4f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
