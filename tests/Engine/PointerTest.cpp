// Press, drag and release callbacks on colliders, as buttons, decor items and SDK screens rely on them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/PointerEvents.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {
// Feeds a simulated pointer to the frame loop and checks which object hears the down, drag and up
// callbacks, and in what order. The fixture points the loop's input and pointer hooks at
// Input::Sample and PointerEvents::Dispatch, so a call to Frame sets the pointer state and then
// steps 1/60 s through both. Clicks behaviours append "name:event" strings to the shared g_log,
// which the tests compare as a whole and clear between gestures. A camera has to exist before the
// pointer is fed, because positions are given in world units and converted through the first
// camera in the list.
std::vector<std::string> g_log;
using Log = std::vector<std::string>;

class Clicks : public Behaviour {
    COMPONENT_TYPE(Clicks)
public:
    // Called after the press has been logged, so a test can destroy the object from inside its own
    // callback and still find the ":down" entry.
    std::function<void()> onDown;
    void OnMouseDown() override {
        g_log.push_back(name() + ":down");
        // Calling an empty std::function throws, and objects that leave onDown unset rely on this
        // check.
        if (onDown) onDown();
    }
    void OnMouseDrag() override { g_log.push_back(name() + ":drag"); }
    void OnMouseUp() override { g_log.push_back(name() + ":up"); }
};

// A 200x100 screen; a camera of the default half-height 1 shows 50 pixels a world unit.
class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        Screen::SetSize(200, 100);
        g_log.clear();
    }
    void TearDown() override { Runtime::ResetForTest(); }

    static Camera* AddCamera(const std::string& name, Vector3 position = {0, 0, -10}, float depth = 0) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetLocalPosition(position);
        auto* c = o->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
    static GameObject* Make(const std::string& name, Vector3 position) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetLocalPosition(position);
        o->AddComponent<Clicks>();
        return o;
    }
    static BoxCollider2D* Box(const std::string& name, Vector3 position, Vector2 size = {0.5f, 0.5f}) {
        auto* box = Make(name, position)->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
    // The screen pixel of a world point as the first camera shows it.
    static Vector2 Pixel(Vector2 world) {
        Vector3 s = Camera::allCameras().front()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static void Frame(bool pressed, Vector2 world) {
        Input::FeedPointer(pressed, Pixel(world));
        Runtime::Step(1.0 / 60.0);
    }
    static void Tap(Vector2 world) {
        Frame(true, world);
        Frame(false, world);
    }
};
}  // namespace

TEST_F(PointerTest, PressDragAndReleaseReachThePressedObjectWherever) {
    AddCamera("Camera");
    Box("left", {-1, 0});
    Box("right", {1, 0});
    Frame(false, {1, 0});
    EXPECT_TRUE(g_log.empty());

    Frame(true, {1, 0});
    EXPECT_EQ(g_log, (Log{"right:down"})) << "the press frame gets only the press";
    // Two held frames give two drags. Both go to "right" although the pointer has left it, and the
    // one over "left" must not start a press there.
    Frame(true, {0, 0});
    Frame(true, {-1, 0});   // held over the other box
    Frame(false, {-1, 0});  // released there
    EXPECT_EQ(g_log, (Log{"right:down", "right:drag", "right:drag", "right:up"}));

    g_log.clear();
    Frame(false, {-1, 0});
    // The boxes reach y 0.25 at most, so a press at y 0.8 meets no collider and its release has no
    // object to go to.
    Tap({0, 0.8f});  // over nothing
    EXPECT_TRUE(g_log.empty());
}

// A quick flick: the press and the moves after it arrive before one frame. The press frame shows where
// the finger came down, so the object there is picked; the moves show from the next frame.
TEST_F(PointerTest, PressFrameShowsWhereAFlickBegan) {
    enum Phase { None, Down, Held, Up };
    struct Feed {
        bool pressed;
        Vector2 world;
    };
    struct Seen {
        Phase phase;
        Vector2 world;
    };
    struct Case {
        const char* what;
        std::vector<Feed> feeds;  // all before the first frame
        std::vector<Seen> frames;
        Log log;
    };
    const Vector2 start{-1, 0}, middle{0, 0}, end{1, 0};
    const std::vector<Case> cases = {
        {"press and moves",
         {{true, start}, {true, middle}, {true, end}},
         {{Down, start}, {Held, end}, {Held, end}},
         {"start:down", "start:drag", "start:drag"}},
        {"press, move and release",
         {{true, start}, {true, end}, {false, end}},
         {{Down, start}, {Up, end}, {None, end}},
         {"start:down", "start:up"}},
        {"a hover before the press",
         {{false, end}, {true, start}, {true, middle}},
         {{Down, start}, {Held, middle}},
         {"start:down", "start:drag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime::ResetForTest();
        Runtime::Start({});
        Screen::SetSize(200, 100);
        g_log.clear();
        AddCamera("Camera");
        Box("start", start);
        Box("end", end);
        for (const Feed& f : c.feeds)
            Input::FeedPointer(f.pressed, Pixel(f.world), true);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            Runtime::Step(1.0 / 60.0);
            const Seen& want = c.frames[i];
            const Phase phase = Input::GetMouseButtonDown(0) ? Down
                                : Input::GetMouseButtonUp(0) ? Up
                                : Input::GetMouseButton(0)   ? Held
                                                             : None;
            EXPECT_EQ(phase, want.phase);
            const Vector2 at = Pixel(want.world);
            EXPECT_NEAR(Input::mousePosition().x, at.x, 0.01f);
            EXPECT_NEAR(Input::mousePosition().y, at.y, 0.01f);
            if (i == 1 && want.phase == Held) {
                // The touch moved by what the flick covered after the press.
                EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, at.x - Pixel(start).x, 0.01f);
            }
        }
        EXPECT_EQ(g_log, c.log);
    }
}

TEST_F(PointerTest, NearestColliderTheCameraShowsWins) {
    struct Case {
        const char* what;
        std::function<void()> build;
        const char* hit;  // object that hears the press; empty for none
    };
    const std::vector<Case> cases = {
        {"lower z is nearer",
         [] {
             Box("far", {0, 0, 1});
             Box("near", {0, 0, -1});
             Box("middle", {0, 0, 0});
         },
         "near"},
        {"a 3D box in front of a 2D one",
         [] {
             Box("flat", {0, 0, 0});
             Make("solid", {0, 0, 0})->AddComponent<BoxCollider>()->size = {1, 1, 0.2f};  // front at -0.1
         },
         "solid"},
        {"a 2D one in front of a 3D box",
         [] {
             Box("flat", {0, 0, -0.2f});
             Make("solid", {0, 0, 0})->AddComponent<BoxCollider>()->size = {1, 1, 0.2f};
         },
         "flat"},
        {"a 3D box missed beside the pointer",
         [] {
             Box("flat", {0, 0, 0});
             // The box is nearer than "flat" and would cover x 0 if the scale were ignored, so the
             // result shows that the half-width scale counts.
             auto* solid = Make("solid", {0.4f, 0, -1})->AddComponent<BoxCollider>();
             solid->size = {1, 1, 0.2f};  // x -0.1..0.9 unscaled, 0.15..0.65 at half width
             solid->transform()->SetLocalScale({0.5f, 1, 1});
         },
         "flat"},
        {"behind the camera is out of view",
         [] {
             Box("behind", {0, 0, -11});
             Box("visible", {0, 0, 5});
         },
         "visible"},
        {"a disabled collider is not there",
         [] {
             Box("off", {0, 0, -1})->SetEnabled(false);
             Box("on", {0, 0, 0});
         },
         "on"},
        {"triggers catch the pointer too",
         [] {
             Box("trigger", {0, 0, 0})->isTrigger = true;
         },
         "trigger"},
        {"a circle by its scaled radius",
         [] {
             // The scaled radius is 0.1 * 3 = 0.3, which reaches the pointer 0.25 away; the
             // unscaled 0.1 would fall short.
             auto* c = Make("ball", {0.25f, 0})->AddComponent<CircleCollider2D>();
             c->radius = 0.1f;
             c->transform()->SetLocalScale({3, 1, 1});
         },
         "ball"},
        {"nothing under the pointer",
         [] {
             Box("aside", {1.5f, 0});
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole table, so each case empties the world and the log itself.
        // The pointer is already up, since Tap ends with a release.
        World::Reset();
        g_log.clear();
        AddCamera("Camera");
        c.build();
        Tap({0, 0});
        // Tests the first character, so an empty name means that no callback is expected.
        if (*c.hit)
            EXPECT_EQ(g_log, (Log{std::string(c.hit) + ":down", std::string(c.hit) + ":up"}));
        else
            EXPECT_TRUE(g_log.empty());
    }
}

TEST_F(PointerTest, HigherCameraDecidesWhenItFindsACollider) {
    AddCamera("Main", {0, 0, -10}, 0);
    Camera* overlay = AddCamera("Overlay", {10, 0, -10}, 1);  // looks at x 8..12
    overlay->rect = {0.5f, 0, 0.5f, 1};                       // over the right half of the screen only
    Box("game", {0, 0}, {4, 2});
    BoxCollider2D* blocker = Box("blocker", {10, 0}, {4, 2});

    // World x 0.5 of the main camera is pixel 125, inside the overlay's half, which starts at
    // pixel 100. The game box lies there too, so the higher depth decides.
    Tap({0.5f, 0});  // right half: the overlay sees its blocker there
    EXPECT_EQ(g_log, (Log{"blocker:down", "blocker:up"}));

    g_log.clear();
    Tap({-0.5f, 0});  // left half: outside the overlay's viewport
    EXPECT_EQ(g_log, (Log{"game:down", "game:up"}));

    g_log.clear();
    blocker->SetEnabled(false);
    Tap({0.5f, 0});  // the overlay finds nothing, so the camera below decides
    EXPECT_EQ(g_log, (Log{"game:down", "game:up"}));
}

TEST_F(PointerTest, HeldPressFollowsTheObjectNotItsCollider) {
    AddCamera("Camera");
    BoxCollider2D* box = Box("box", {0, 0});
    GameObject* o = box->gameObject();
    o->GetComponent<Clicks>()->SetEnabled(false);  // callbacks reach disabled behaviours too

    Frame(true, {0, 0});
    // The press is tied to the object found in the first frame; later frames must not need the
    // collider to hit again.
    box->SetEnabled(false);
    Frame(true, {0, 0});
    Frame(false, {0, 0});
    EXPECT_EQ(g_log, (Log{"box:down", "box:drag", "box:up"})) << "a collider switched off mid-press";

    g_log.clear();
    // The second half needs a new hit, and a disabled collider would not be found.
    box->SetEnabled(true);
    Frame(true, {0, 0});
    o->SetActive(false);
    Frame(true, {0, 0});
    Frame(false, {0, 0});
    EXPECT_EQ(g_log, (Log{"box:down"})) << "an object switched off hears neither drag nor release";
}

TEST_F(PointerTest, ObjectDestroyedMidPressIsForgotten) {
    AddCamera("Camera");
    GameObject* o = Box("box", {0, 0})->gameObject();
    // Destroys the object while its own callback is running, the hardest moment for code that
    // keeps the pressed object for later frames.
    o->GetComponent<Clicks>()->onDown = [o] { World::Get().Destroy(o); };
    Frame(true, {0, 0});
    // Checked after the whole frame, so the held and the released frame below have no object left
    // to notify.
    EXPECT_EQ(PointerEvents::pressed(), nullptr);
    Frame(true, {0, 0});
    Frame(false, {0, 0});
    EXPECT_EQ(g_log, (Log{"box:down"}));
}
