// Trigger contacts and point queries of the 2D colliders, as instrument trails and taps rely on them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/EdgeCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PolygonCollider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {
std::vector<std::string> g_log;

// Logs "object>other:kind" for every trigger call it hears; optional hooks act from inside the call.
class ContactRecorder : public Behaviour {
    COMPONENT_TYPE(ContactRecorder)
public:
    // An empty hook is skipped. A test sets one on a single recorder to act in the middle of a
    // contact pass.
    std::function<void(Collider2D*)> onEnter, onStay, onExit;
    void OnTriggerEnter2D(Collider2D* other) override { Note(other, "enter", onEnter); }
    void OnTriggerStay2D(Collider2D* other) override { Note(other, "stay", onStay); }
    void OnTriggerExit2D(Collider2D* other) override { Note(other, "exit", onExit); }

private:
    // The entry is written before the hook runs, so calls that the hook sets off appear after it
    // in the log.
    void Note(Collider2D* other, const char* kind, const std::function<void(Collider2D*)>& hook) {
        g_log.push_back(name() + ">" + other->name() + ":" + kind);
        if (hook) hook(other);
    }
};

// Counts entries equal to the whole text, for tests where the number of calls matters and their
// order among others does not.
int Count(const std::string& entry) {
    int n = 0;
    for (auto& e : g_log)
        n += e == entry;
    return n;
}

using Log = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        g_log.clear();
    }
    void TearDown() override { Runtime::ResetForTest(); }

    static GameObject* Make(const std::string& name, Vector3 position = {}, float angle = 0,
                            Vector3 scale = {1, 1, 1}, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name);
        if (parent) o->transform()->SetParent(parent->transform(), false);
        o->transform()->SetLocalPosition(position);
        o->transform()->SetLocalAngle(angle);
        o->transform()->SetLocalScale(scale);
        o->AddComponent<ContactRecorder>();
        return o;
    }
    static std::vector<Vector2> Line(Vector2 from, Vector2 to, int points = 30) {
        std::vector<Vector2> out;
        for (int i = 0; i < points; ++i)
            out.push_back(from + (to - from) * (static_cast<float>(i) / (points - 1)));
        return out;
    }
    // A trigger trail on a body, like an instrument's: its points are world positions.
    static EdgeCollider2D* Trail(std::vector<Vector2> points, const std::string& name = "trail") {
        GameObject* o = Make(name);
        o->AddComponent<Rigidbody2D>();
        auto* edge = o->AddComponent<EdgeCollider2D>();
        edge->isTrigger = true;
        edge->SetPoints(points);
        return edge;
    }
    static BoxCollider2D* Box(GameObject* o, Vector2 size, Vector2 offset = {}) {
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = size;
        box->offset = offset;
        return box;
    }
    static void Frame(double seconds = 0.02) { Runtime::Step(seconds); }
};
}  // namespace

// ---- Shapes under transforms: which targets a horizontal 30-point trail along y = 0 touches ----

struct ShapeCase {
    const char* what;
    std::function<void()> build;  // makes one target named "t"
    // The trail and the target both have to report one Enter if this is set, and neither may if it
    // is not.
    bool touched;
};

TEST_F(PhysicsTest, TrailTouchesShapesPlacedByTheirWorldTransform) {
    const std::vector<ShapeCase> cases = {
        // A 0.2 box reaches 0.1 down unrotated, 0.141 when turned 45 degrees.
        {"rotated box reaches the trail",
         [] {
             Box(Make("t", {0, 0.13f}, 45), {0.2f, 0.2f});
         },
         true},
        {"unrotated box stays clear",
         [] {
             // The lower side is at 0.03, so the box misses the trail by a small gap.
             Box(Make("t", {0, 0.13f}), {0.2f, 0.2f});
         },
         false},
        {"tall box turned flat stays clear",
         [] {
             // Turned flat, the box reaches just 0.05 down and ends at 0.35. Ignoring the turn
             // would take it 0.5 down, through the trail.
             Box(Make("t", {0, 0.4f}, 90), {0.1f, 1});
         },
         false},
        {"box stretched in y reaches",
         [] {
             // Half the height grows from 0.1 to 0.4, which puts the lower side at -0.05.
             Box(Make("t", {0, 0.35f}, 0, {1, 4, 1}), {0.2f, 0.2f});
         },
         true},
        // Child stretched along its own x, parent turned 90 degrees: the stretch points along world y.
        {"stretch follows the parent's turn",
         [] {
             // The stretched half length of 0.4 points along world y and reaches from 0.35 down to
             // -0.05. Stretched along world x instead, the box would end at 0.25.
             GameObject* p = Make("p", {0, 0.35f}, 90);
             Box(Make("t", {}, 0, {4, 1, 1}, p), {0.2f, 0.2f});
         },
         true},
        // A turned child under a stretched parent is a rhombus reaching 0.566 down; treating the lossy
        // scale as a stretched box turned 45 degrees would reach only 0.354.
        {"skew under a non-uniform parent",
         [] {
             // The half diagonal of 0.141 is stretched four times by the parent to 0.566, so the
             // lowest corner is at about -0.066.
             GameObject* p = Make("p", {0, 0.5f}, 0, {1, 4, 1});
             Box(Make("t", {}, 45, {1, 1, 1}, p), {0.2f, 0.2f});
         },
         true},
        {"flipped y brings the offset box down",
         [] {
             // The offset is mirrored with the shape. The centre goes to 0.45 - 0.5 = -0.05 and
             // not up to 0.95.
             Box(Make("t", {0, 0.45f}, 0, {1, -1, 1}), {0.2f, 0.2f}, {0, 0.5f});
         },
         true},
        {"flipped x keeps the box whole",
         [] {
             // Mirroring one axis reverses the order of the corners, and the shape must survive
             // that. It still spans y from -0.05 to 0.15.
             Box(Make("t", {0, 0.05f}, 0, {-1, 1, 1}), {0.2f, 0.2f});
         },
         true},
        {"zero-size box has no shape",
         [] {
             // The trail runs right through this position, but without an area there is nothing to
             // touch.
             Box(Make("t"), {0, 0});
         },
         false},
        // Radius 0.1 at y 0.15: the larger |scale| (2) reaches, the smaller (0.5) would not.
        {"circle uses the larger scale",
         [] {
             Make("t", {0, 0.15f}, 0, {0.5f, 2, 1})->AddComponent<CircleCollider2D>()->radius = 0.1f;
         },
         true},
        {"circle uses the larger |negative| scale",
         [] {
             // Taking the larger signed value would pick 0.5 and end at 0.1. The size of -2 gives
             // a radius of 0.2, which reaches -0.05.
             Make("t", {0, 0.15f}, 0, {-2, 0.5f, 1})->AddComponent<CircleCollider2D>()->radius = 0.1f;
         },
         true},
        {"shrunk circle stays clear",
         [] {
             // Both scales are 0.5, so the radius is 0.05 and the lowest point is at 0.03. At full
             // size the circle would touch.
             Make("t", {0, 0.08f}, 0, {0.5f, 0.5f, 1})->AddComponent<CircleCollider2D>()->radius = 0.1f;
         },
         false},
        {"circle offset turns with the object",
         [] {
             auto* c = Make("t", {0.4f, 0}, 90)->AddComponent<CircleCollider2D>();
             c->radius = 0.1f;
             // Left unturned, the offset would put the centre at (0.8, 0), right on the trail.
             c->offset = {0.4f, 0};  // turned 90 degrees: lands at (0.4, 0.4)
         },
         false},
        // Twelve corners: more than one Box2D polygon holds; the lowest corner (index 9) dips below.
        {"many-cornered polygon keeps all its corners",
         [] {
             auto* poly = Make("t", {0, 0.15f})->AddComponent<PolygonCollider2D>();
             // Drops the points the collider starts with, so that only the twelve below shape it.
             poly->points.clear();
             // Corner 9 stands at 270 degrees, which is (0, -0.2) locally and y = -0.05 in the
             // world. Keeping just the first eight corners would lose it.
             for (int i = 0; i < 12; ++i) {
                 float a = static_cast<float>(i) * 30.0f * Mathf::Deg2Rad;
                 poly->points.push_back({0.2f * std::cos(a), 0.2f * std::sin(a)});
             }
         },
         true},
        {"edge crossing the trail",
         [] {
             // Two lines without any area still meet: this one passes y = 0 at x = 0.25.
             Make("t")->AddComponent<EdgeCollider2D>()->SetPoints({{0.3f, -0.5f}, {0.2f, 0.5f}});
         },
         true},
        {"parallel edge stays clear",
         [] {
             // A gap of 0.01 between two lines must not count as touching.
             Make("t")->AddComponent<EdgeCollider2D>()->SetPoints({{-1, 0.01f}, {1, 0.01f}});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the objects of the previous case while the physics hook from SetUp stays in
        // place.
        World::Reset();
        g_log.clear();
        Trail(Line({-1.5f, 0}, {1.5f, 0}));
        c.build();
        Frame();
        // Both sides are checked because a contact is told to the trail and to the target
        // separately.
        EXPECT_EQ(Count("trail>t:enter"), c.touched ? 1 : 0);
        EXPECT_EQ(Count("t>trail:enter"), c.touched ? 1 : 0);
    }
}

TEST_F(PhysicsTest, ConcavePolygonLeavesItsNotchEmpty) {
    // An arch: legs at |x| in [0.3, 0.5] from y -0.3 up to a bar from y 0.1 to 0.3. Its hull would fill the
    // notch.
    const std::vector<Vector2> arch = {{-0.5f, -0.3f}, {-0.3f, -0.3f}, {-0.3f, 0.1f}, {0.3f, 0.1f},
                                       {0.3f, -0.3f},  {0.5f, -0.3f},  {0.5f, 0.3f},  {-0.5f, 0.3f}};
    struct Case {
        Vector2 tip;
        bool touched;
    };
    // The trail comes up between the legs at x = 0. Ending at y = 0 it stops in the notch, below
    // the bar that begins at 0.1; ending at y = 0.2 it is inside the bar.
    for (Case c : {Case{{0, 0}, false}, Case{{0, 0.2f}, true}}) {
        SCOPED_TRACE(c.tip.y);
        World::Reset();
        g_log.clear();
        Trail(Line({0, -1}, c.tip));
        Make("t")->AddComponent<PolygonCollider2D>()->points = arch;
        Frame();
        EXPECT_EQ(Count("trail>t:enter"), c.touched ? 1 : 0);
        EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}) == nullptr) << "the notch is not inside";
        // x = 0.4 is in the middle of the right leg, so the query does see the polygon.
        EXPECT_NE(Physics2D::OverlapPoint({0.4f, 0}), nullptr);
    }
}

// ---- Enter, stay, exit over fixed steps ----

TEST_F(PhysicsTest, TrailSweepGivesEnterThenStayPerFixedStepThenExit) {
    // Starts well above both targets, so the first frame has nothing to report.
    EdgeCollider2D* trail = Trail(Line({-1.5f, 0.8f}, {1.5f, 0.8f}));
    Box(Make("strand", {0, 0}, 30, {0.5f, 2, 1}), {0.1f, 0.3f});
    auto* ball = Make("ball", {0.6f, 0});
    ball->AddComponent<CircleCollider2D>()->radius = 0.1f;
    // The second recorder logs each call to the ball once more, which doubles the ball's lines in
    // every expected log below.
    ball->AddComponent<ContactRecorder>();  // every behaviour of the object hears it

    Frame();
    EXPECT_TRUE(g_log.empty());

    trail->SetPoints(Line({-1.5f, 0}, {1.5f, 0}));
    Frame();  // one fixed step: Enter only
    // Pairs come in the order the targets were created, and within a pair the trail hears it
    // before its partner.
    EXPECT_EQ(g_log, (Log{"trail>strand:enter", "strand>trail:enter", "trail>ball:enter", "ball>trail:enter",
                          "ball>trail:enter"}));

    g_log.clear();
    // Stay is sent once per fixed step and not once per frame, so this single frame gives three.
    Frame(0.06);  // three fixed steps
    EXPECT_EQ(Count("trail>strand:stay"), 3);
    EXPECT_EQ(Count("strand>trail:stay"), 3);
    EXPECT_EQ(Count("ball>trail:stay"), 6);  // two recorders
    EXPECT_EQ(Count("trail>strand:enter") + Count("trail>strand:exit"), 0);

    g_log.clear();
    // Adds half a fixed step, which stays on the clock for the frame after the next change of
    // points.
    Frame(0.01);  // no fixed step this frame: no contact pass
    EXPECT_TRUE(g_log.empty());

    // The trail moves on past the strand but still crosses the ball.
    g_log.clear();
    // The line runs through (0.6, 0), the centre of the ball. The strand reaches no further than
    // about x = 0.17 and is left behind.
    trail->SetPoints(Line({0.5f, -0.5f}, {0.7f, 0.5f}));
    // 0.01 and the 0.01 left over make one fixed step. That one pass ends one contact and goes on
    // with the other.
    Frame(0.01);  // completes the pending step
    EXPECT_EQ(g_log, (Log{"trail>strand:exit", "strand>trail:exit", "trail>ball:stay", "ball>trail:stay",
                          "ball>trail:stay"}));

    g_log.clear();
    // Without points the trail has no shape, so the next pass ends its last contact although the
    // collider is still enabled.
    trail->SetPoints({});
    Frame();
    EXPECT_EQ(g_log, (Log{"trail>ball:exit", "ball>trail:exit", "ball>trail:exit"}));
    EXPECT_EQ(Physics2D::contactCount(), 0u);
}

TEST_F(PhysicsTest, BodyOnAnAncestorHearsItsChildColliders) {
    GameObject* tool = Make("tool");
    // The body is on the parent and the collider on the child. The tip hears the contact as the
    // collider's object, then the tool as the body's.
    tool->AddComponent<Rigidbody2D>();
    auto* edge = Make("tip", {}, 0, {1, 1, 1}, tool)->AddComponent<EdgeCollider2D>();
    edge->isTrigger = true;
    edge->SetPoints(Line({-1, 0}, {1, 0}));
    Box(Make("strand"), {0.1f, 0.1f});
    Frame();
    // The strand is told once, and the partner it is given is the tip's collider and not the tool.
    EXPECT_EQ(g_log, (Log{"tip>strand:enter", "tool>strand:enter", "strand>tip:enter"}));
}

// ---- Which pairs report ----

TEST_F(PhysicsTest, OnlyPairsWithAMovingBodyAndATriggerReport) {
    // Says where the rigid body of a side sits: nowhere, on the collider's object or on its
    // parent.
    enum Body { kNone, kOnObject, kOnParent };
    struct Case {
        const char* what;
        Body bodyA, bodyB;
        bool triggerA, triggerB;
        bool reports;
        // Runs once both sides are built and before the first pass, for cases that the other
        // columns cannot express.
        std::function<void(GameObject* a, GameObject* b)> tweak;
    };
    const std::vector<Case> cases = {
        {"no body on either side", kNone, kNone, true, true, false, nullptr},
        {"body on one side", kOnObject, kNone, true, false, true, nullptr},
        {"body on the other side's parent", kNone, kOnParent, true, false, true, nullptr},
        {"bodies on both sides", kOnObject, kOnObject, false, true, true, nullptr},
        {"no trigger on either side", kOnObject, kOnObject, false, false, false, nullptr},
        {"static body only", kOnObject, kNone, true, true, false,
         [](GameObject* a, GameObject*) {
             // A static body does not count as a moving one, so two triggers alone are not enough.
             a->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
         }},
        {"unsimulated body only", kOnObject, kNone, true, true, false,
         [](GameObject* a, GameObject*) { a->GetComponent<Rigidbody2D>()->simulated = false; }},
        {"both colliders under one body", kNone, kNone, true, true, false,
         [](GameObject* a, GameObject* b) {
             // Both colliders end up as parts of one body, and parts of the same body do not
             // report each other.
             GameObject* body = GameObject::Create("body");
             body->AddComponent<Rigidbody2D>();
             a->transform()->SetParent(body->transform());
             b->transform()->SetParent(body->transform());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        g_log.clear();
        auto make = [](const char* name, Body body, bool trigger) {
            // For the parent case the parent is made first, with its own recorder and the body,
            // and the collider's object goes under it.
            GameObject* parent = body == kOnParent ? Make(std::string(name) + "Parent") : nullptr;
            if (parent) parent->AddComponent<Rigidbody2D>();
            GameObject* o = Make(name, {}, 0, {1, 1, 1}, parent);
            if (body == kOnObject) o->AddComponent<Rigidbody2D>();
            // Both boxes lie at the origin and overlap in every case, so bodies and trigger flags
            // alone decide whether the pair reports.
            Box(o, {0.2f, 0.2f})->isTrigger = trigger;
            return o;
        };
        GameObject* a = make("a", c.bodyA, c.triggerA);
        GameObject* b = make("b", c.bodyB, c.triggerB);
        if (c.tweak) c.tweak(a, b);
        Frame();
        EXPECT_EQ(Count("a>b:enter"), c.reports ? 1 : 0);
        EXPECT_EQ(Count("b>a:enter"), c.reports ? 1 : 0);
        // A pair that does not report must not be kept as a contact either.
        EXPECT_EQ(Physics2D::contactCount(), c.reports ? 1u : 0u);
    }
}

// ---- Trails with repeated, nearly equal or too few points ----

TEST_F(PhysicsTest, DegenerateTrailPointsNeverBreakContacts) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The points run from -0.1 to 0.1 in all. Dropping each one for being close to its direct
    // neighbour would leave no line, so the distance has to count from the last point kept.
    std::vector<Vector2> tinySteps;  // 4000 steps of 5e-5 that only together cross the box
    for (int i = 0; i <= 4000; ++i)
        tinySteps.push_back({-0.1f + 5e-5f * static_cast<float>(i), 0});
    struct Case {
        const char* what;
        std::vector<Vector2> points;
        // Not the same as touching: two equal points are accepted as points but make no line, so
        // nothing is touched.
        bool accepted;  // SetPoints' answer: at least two points kept
        bool touched;
    };
    const std::vector<Case> cases = {
        {"no points", {}, false, false},
        {"one point inside", {{0.05f, 0}}, false, false},
        {"two equal points inside", {{0.05f, 0}, {0.05f, 0}}, true, false},
        {"thirty equal points inside", std::vector<Vector2>(30, {0.05f, 0}), true, false},
        {"nearly equal points inside",
         {{0.05f, 0}, {0.05f + 1e-7f, 0}, {0.05f, 1e-7f}, {0.05f, 0}},
         true,
         false},
        {"repeats along a crossing line",
         {{-1, 0}, {-1, 0}, {-1, 1e-7f}, {1, 0}, {1, 0}, {1, 1e-7f}},
         true,
         true},
        {"tiny steps add up to a crossing", tinySteps, true, true},
        {"non-finite points dropped", {{nan, 0}, {-1, 0}, {0, nan}, {1, 0}}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        g_log.clear();
        // Begins empty so that the call below is the one that sets the points and its answer can
        // be read.
        EdgeCollider2D* trail = Trail({});
        EXPECT_EQ(trail->SetPoints(c.points), c.accepted);
        Box(Make("t", {0.05f, 0}), {0.02f, 0.02f});  // x 0.04..0.06: the tiny steps end past it
        Frame();
        // The second pass turns the Enter into one Stay, which shows that the contact holds and is
        // not made anew each step.
        Frame();
        EXPECT_EQ(Count("trail>t:enter"), c.touched ? 1 : 0);
        EXPECT_EQ(Count("trail>t:stay"), c.touched ? 1 : 0);
    }
}

// ---- Ending a contact without moving ----

TEST_F(PhysicsTest, SwitchingEitherSideOffSendsOneExitToBothSidesAtOnce) {
    struct Case {
        const char* what;
        // Ends the contact outside any pass, by switching something off and without moving
        // anything.
        std::function<void(EdgeCollider2D* trail, BoxCollider2D* box)> end;
    };
    const std::vector<Case> cases = {
        {"box collider disabled", [](EdgeCollider2D*, BoxCollider2D* box) { box->SetEnabled(false); }},
        {"trail collider disabled", [](EdgeCollider2D* trail, BoxCollider2D*) { trail->SetEnabled(false); }},
        {"box object switched off",
         [](EdgeCollider2D*, BoxCollider2D* box) { box->gameObject()->SetActive(false); }},
        {"trail's parent switched off",
         [](EdgeCollider2D* trail, BoxCollider2D*) {
             // The trail's own switch stays on; it goes inactive through its parent.
             trail->transform()->parent()->gameObject()->SetActive(false);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        g_log.clear();
        EdgeCollider2D* trail = Trail(Line({-1, 0}, {1, 0}));
        // Every case gets this parent, so the one that switches it off runs on the same setup as
        // the others.
        trail->transform()->SetParent(GameObject::Create("hand")->transform());
        BoxCollider2D* box = Box(Make("box"), {0.2f, 0.2f});
        Frame();
        // Without a contact to begin with, the exits checked below would prove nothing.
        ASSERT_EQ(Count("trail>box:enter"), 1);

        g_log.clear();
        c.end(trail, box);
        // Both sides hear the exit inside the call that switches one of them off, even the side
        // that has just gone inactive.
        EXPECT_EQ(g_log, (Log{"trail>box:exit", "box>trail:exit"})) << "at once, before the next step";
        EXPECT_EQ(Physics2D::contactCount(), 0u);
        g_log.clear();
        Frame();
        EXPECT_TRUE(g_log.empty()) << "and never again";
    }
}

TEST_F(PhysicsTest, ReenabledColliderEntersAgain) {
    Trail(Line({-1, 0}, {1, 0}));
    BoxCollider2D* box = Box(Make("box"), {0.2f, 0.2f});
    Frame();
    box->SetEnabled(false);
    // A pass goes by with the box out, so its return is a new contact and starts with Enter, not
    // Stay.
    Frame();
    box->SetEnabled(true);
    g_log.clear();
    Frame();
    EXPECT_EQ(g_log, (Log{"trail>box:enter", "box>trail:enter"}));
}

// ---- Callbacks that change the world in the middle of a pass ----

TEST_F(PhysicsTest, EnterThatDisablesALaterPartnerKeepsThatPairSilent) {
    Trail(Line({-1, 0}, {1, 0}));  // created first: its pairs go out in creation order
    GameObject* a = Make("a", {-0.5f, 0});
    Box(a, {0.2f, 0.2f});
    BoxCollider2D* b = Box(Make("b", {0.5f, 0}), {0.2f, 0.2f});
    // The pass has already found b as a partner of the trail when this hook disables it. Each pair
    // has to be checked again just before its calls go out.
    a->GetComponent<ContactRecorder>()->onEnter = [b](Collider2D*) { b->SetEnabled(false); };
    Frame();
    EXPECT_EQ(g_log, (Log{"trail>a:enter", "a>trail:enter"})) << "b never entered, so it owes no exit";
    g_log.clear();
    Frame();
    // The contact with a goes on as usual; the change made in the middle of the pass cost it
    // nothing.
    EXPECT_EQ(g_log, (Log{"trail>a:stay", "a>trail:stay"}));
}

TEST_F(PhysicsTest, FirstSideEndingThePairStopsTheSecondSidesCall) {
    EdgeCollider2D* trail = Trail(Line({-1, 0}, {1, 0}));
    Box(Make("box"), {0.2f, 0.2f});
    Frame();
    g_log.clear();
    // The trail hears the contact first, so this disables the box before the box has had its own
    // Stay.
    trail->gameObject()->GetComponent<ContactRecorder>()->onStay = [](Collider2D* other) {
        other->SetEnabled(false);
    };
    Frame();
    // The exits are sent from inside the trail's Stay. The box's Stay is then dropped, since it
    // would arrive after its Exit.
    EXPECT_EQ(g_log, (Log{"trail>box:stay", "trail>box:exit", "box>trail:exit"}));
}

TEST_F(PhysicsTest, TrailSwitchedOffMidPassExitsEveryPartnerOnce) {
    EdgeCollider2D* trail = Trail(Line({-1, 0}, {1, 0}));
    Box(Make("a", {-0.5f, 0}), {0.2f, 0.2f});
    Box(Make("b", {0.5f, 0}), {0.2f, 0.2f});
    Frame();
    g_log.clear();
    // The trail goes off during its first pair, while the pair with b is still waiting for its
    // Stay.
    trail->gameObject()->GetComponent<ContactRecorder>()->onStay = [trail](Collider2D*) {
        trail->gameObject()->SetActive(false);
    };
    Frame();
    // Contact b ends without a Stay in this pass, but gets its Exit because it had entered the
    // frame before.
    EXPECT_EQ(g_log, (Log{"trail>a:stay", "trail>a:exit", "a>trail:exit", "trail>b:exit", "b>trail:exit"}));
    g_log.clear();
    Frame();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(PhysicsTest, NewTrailPointsFromACallbackCountFromTheNextStep) {
    EdgeCollider2D* trail = Trail(Line({-1, 0}, {1, 0}));
    Box(Make("a", {0, 0}), {0.2f, 0.2f});
    Box(Make("b", {0, 0.5f}), {0.2f, 0.2f});
    // The hook moves the trail from a up to b while the pass is running on the old shape.
    trail->gameObject()->GetComponent<ContactRecorder>()->onEnter = [trail](Collider2D*) {
        trail->SetPoints(Line({-1, 0.5f}, {1, 0.5f}));
    };
    Frame();
    // Box b is missing here because the pass goes on with the contacts it had already found.
    EXPECT_EQ(g_log, (Log{"trail>a:enter", "a>trail:enter"}));
    g_log.clear();
    Frame();
    // The new line at y = 0.5 lies outside a, which ends at 0.1, and inside b, which spans 0.4 to
    // 0.6.
    EXPECT_EQ(Count("trail>a:exit"), 1);
    EXPECT_EQ(Count("trail>b:enter"), 1);
}

TEST_F(PhysicsTest, DestroyDuringContactExitsBothSidesAndLeavesNothingBehind) {
    EdgeCollider2D* trail = Trail(Line({-1, 0}, {1, 0}));
    GameObject* box = Make("box");
    Box(box, {0.2f, 0.2f});
    GameObject* ball = Make("ball", {0.5f, 0});
    ball->AddComponent<CircleCollider2D>()->radius = 0.1f;
    Frame();
    g_log.clear();

    // Destroyed from inside a contact call: the object goes at the end of that frame.
    trail->gameObject()->GetComponent<ContactRecorder>()->onStay = [box](Collider2D* other) {
        // The check on the partner is needed because the hook also runs for the ball, which has to
        // survive.
        if (other->gameObject() == box) World::Get().Destroy(box);
    };
    Frame();
    // Both sides hear the end within this same frame, since destroyed objects are removed when the
    // frame ends.
    EXPECT_EQ(Count("trail>box:exit"), 1);
    EXPECT_EQ(Count("box>trail:exit"), 1);
    EXPECT_EQ(Physics2D::contactCount(), 1u) << "only the ball is left in contact";
    // The trail and the ball remain. The collider of the box must have left the list along with
    // its object.
    EXPECT_EQ(Physics2D::colliders().size(), 2u);

    g_log.clear();
    World::Get().Destroy(trail->gameObject());
    Frame();  // the pass sees the trail once more, then it goes
    EXPECT_EQ(Count("trail>ball:exit"), 1);
    EXPECT_EQ(Count("ball>trail:exit"), 1);
    g_log.clear();
    Frame();
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(Physics2D::contactCount(), 0u);
}

// ---- Point queries ----

TEST_F(PhysicsTest, OverlapPointPicksTheColliderNearestTheViewer) {
    // A smaller z is nearer to the viewer. The world depths are front -1, middle -0.3 and back
    // 0.5.
    GameObject* back = Make("back", {0, 0, 0.5f});
    Box(back, {1, 1});
    GameObject* front = Make("front", {0.1f, 0, -1});
    front->AddComponent<CircleCollider2D>()->radius = 0.3f;
    GameObject* holder = Make("holder", {0, 0, 0.2f});
    GameObject* middle = Make("middle", {0, 0, -0.5f}, 0, {1, 1, 1}, holder);  // world z -0.3
    // The local z of -0.5 under a parent at 0.2 gives -0.3. Going by local depth alone would not
    // change the order here, but switching the parent off below does count.
    Box(middle, {0.4f, 0.4f});
    Make("line")->AddComponent<EdgeCollider2D>()->SetPoints({{-1, 0}, {1, 0}});  // edges have no inside

    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), front->GetComponent<Collider2D>());
    std::vector<Collider2D*> all = Physics2D::OverlapPointAll({0, 0});
    // The list runs from nearest to farthest. The edge passes through the point too but is not
    // among the three.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->gameObject(), front);
    EXPECT_EQ(all[1]->gameObject(), middle);
    EXPECT_EQ(all[2]->gameObject(), back);

    // The back box reaches 0.5 in both directions, the middle one 0.2, and the circle has a radius
    // of 0.3.
    EXPECT_EQ(Physics2D::OverlapPoint({0.45f, 0.45f})->gameObject(), back) << "only the back box reaches";
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);

    // From here each step takes away the nearest collider in a different way, so the answer moves
    // one layer back every time.
    front->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject(), middle);
    holder->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->gameObject(), back);
    back->AddComponent<Rigidbody2D>()->simulated = false;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr) << "an unsimulated body takes its colliders out";
}

TEST_F(PhysicsTest, RaycastAnswersTheColliderUnderOrAlongTheRay) {
    GameObject* back = Make("back", {0, 0, 1});
    Box(back, {0.4f, 0.4f});
    GameObject* front = Make("front", {0, 0, -1}, 45);
    Box(front, {0.2f, 0.2f});
    Box(Make("right", {1, 0}), {0.2f, 0.2f});

    // A direction of zero turns the ray into a query for the point where it starts.
    RaycastHit2D under = Physics2D::Raycast({0.15f, 0}, {0, 0});
    ASSERT_TRUE(under);
    // Half the diagonal of the front box is 0.141, just short of 0.15, while the back box reaches
    // 0.2.
    EXPECT_EQ(under.collider->gameObject(), back) << "the turned front box does not reach x 0.15";
    EXPECT_EQ(under.transform, back->transform());
    EXPECT_FLOAT_EQ(under.point.x, 0.15f);
    // Where both boxes cover the point, the one with the smaller z wins, as in OverlapPoint.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}).collider->gameObject(), front);
    EXPECT_FALSE(Physics2D::Raycast({0.5f, 0.5f}, {0, 0}));

    RaycastHit2D along = Physics2D::Raycast({0.5f, 0}, {1, 0});
    ASSERT_TRUE(along);
    // The left side of the box at x = 1 is at 0.9, which is 0.4 from the start. The normal points
    // back towards the ray.
    EXPECT_NEAR(along.point.x, 0.9f, 1e-5f);
    EXPECT_NEAR(along.distance, 0.4f, 1e-5f);
    EXPECT_NEAR(along.normal.x, -1.0f, 1e-5f);
    // The last argument limits the length: 0.3 ends before the side at distance 0.4.
    EXPECT_FALSE(Physics2D::Raycast({0.5f, 0}, {1, 0}, 0.3f)) << "too short to reach";
    EXPECT_FALSE(Physics2D::Raycast({0.5f, 0}, {0, 1}));

    // Starts inside the back box with the right box further along the ray. The hit is where the
    // ray begins, at distance 0.
    RaycastHit2D inside = Physics2D::Raycast({0.15f, 0}, {1, 0});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.collider->gameObject(), back) << "a ray starting inside hits at once";
    EXPECT_EQ(inside.distance, 0.0f);
}

TEST_F(PhysicsTest, BoundsFollowTheWorldShape) {
    GameObject* o = Make("o", {1, 2, 3}, 90, {2, 1, 1});
    BoxCollider2D* box = Box(o, {1, 0.5f}, {0.5f, 0});
    Bounds b = box->bounds();
    // Local box x 0..1, y -0.25..0.25; scaled x2 then turned 90: world x 0.75..1.25, y 2..4.
    EXPECT_NEAR(b.center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.center.y, 3.0f, 1e-5f);
    // The depth is taken from the object's position, since the shape itself is flat.
    EXPECT_FLOAT_EQ(b.center.z, 3.0f);
    EXPECT_NEAR(b.extents.x, 0.25f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-5f);
    // y = 3.9 is just below the upper end at 4, so the point is inside only if turn, scale and
    // offset are all applied.
    EXPECT_TRUE(box->OverlapPoint({1, 3.9f}));
    box->SetEnabled(false);
    EXPECT_FALSE(box->OverlapPoint({1, 3.9f}));
    // A disabled collider has no shape, and its bounds shrink to zero size instead of keeping the
    // last ones.
    EXPECT_EQ(box->bounds().extents, Vector3{});
}

// ---- Colliders from scene files and copies ----

TEST_F(PhysicsTest, CollidersFromASceneFileAndTheirCopiesMeet) {
    Runtime::RegisterEngineComponents();
    ComponentRegistry::Register<ContactRecorder>();
    LoadResult r = SceneSerializer::LoadScene(R"({"objects": [
        {"name": "comb", "components": [
            {"type": "ContactRecorder"},
            {"type": "Rigidbody2D", "bodyType": 1, "simulated": true},
            {"type": "EdgeCollider2D", "isTrigger": true, "offset": [0, 0.5], "points": [[-1, -0.5], [1, -0.5]]}]},
        {"name": "strand", "tag": "Hair", "position": [0.5, 0, 0], "components": [
            {"type": "ContactRecorder"},
            {"type": "BoxCollider2D", "size": [0.1, 0.4]}]},
        {"name": "bubble", "position": [-0.5, 0.1, 0], "components": [
            {"type": "ContactRecorder"},
            {"type": "CircleCollider2D", "radius": 0.15}]},
        {"name": "cap", "position": [0, -0.3, 0], "components": [
            {"type": "ContactRecorder"},
            {"type": "PolygonCollider2D", "points": [[-0.2, 0], [0.2, 0], [0, 0.35]]}]}]})",
                                              "x.scene");
    ASSERT_TRUE(r.ok()) << r.error;
    World::Get().AddRoots(World::Get().activeScene(), std::move(r.roots));
    Frame();
    EXPECT_EQ(g_log, (Log{"comb>strand:enter", "strand>comb:enter", "comb>bubble:enter", "bubble>comb:enter",
                          "comb>cap:enter", "cap>comb:enter"}));
    Collider2D* strand = Physics2D::OverlapPoint({0.5f, 0.15f});
    ASSERT_NE(strand, nullptr);
    EXPECT_TRUE(strand->CompareTag("Hair"));

    g_log.clear();
    GameObject* copy = Instantiate(strand->gameObject(), {-1, 0, 0}, Quaternion::identity());
    Frame();
    EXPECT_EQ(Count("comb>" + copy->name() + ":enter"), 1) << "a copy keeps its shape and meets the trail";
}
