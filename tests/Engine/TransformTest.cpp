// World and local values through nested, rotated, scaled and flipped parents; hierarchy lookups.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "Engine/Assets/Resources.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {
// Absolute tolerance for coordinates and scales. Sine and cosine of 90 degrees come out slightly
// off in float, so exact comparison would fail on the rotated cases.
constexpr float kEps = 1e-4f;

// Each axis has its own non-fatal check, so one call reports every wrong axis. The failure line
// points into this helper, which is why callers pass a text that names the check.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// Angles compared on the circle, so 360 and 0 are the same reading.
void ExpectSameAngle(float actual, float expected, const std::string& what) {
    // DeltaAngle takes the shortest way round, so -60 against 300 gives 0. The tolerance is wider
    // than kEps because angles run into the hundreds of degrees, where float steps are coarser.
    EXPECT_NEAR(Mathf::DeltaAngle(actual, expected), 0.0f, 1e-3f)
        << what << ": " << actual << " vs " << expected;
}

// Values relative to the parent, or to the world for a root. The tables fill it by position, so
// the field order must stay position, angle in degrees, scale.
struct Local {
    Vector3 position;
    float angle;
    Vector3 scale;
};

class TransformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
    }
    void TearDown() override { Runtime::ResetForTest(); }

    static Transform* Make(const std::string& name, Local l, Transform* parent = nullptr) {
        Transform* t = GameObject::Create(name)->transform();
        // Passing false keeps local values while parenting. All three are written afterwards, so
        // the object ends with exactly the given numbers in its parent's space.
        if (parent) t->SetParent(parent, false);
        t->SetLocalPosition(l.position);
        t->SetLocalAngle(l.angle);
        t->SetLocalScale(l.scale);
        return t;
    }
    // A chain of parents, the last one answered.
    static Transform* Chain(const std::vector<Local>& chain) {
        Transform* parent = nullptr;
        // Each new level hangs under the one before, so element 0 is the root and the last element
        // is the direct parent. An empty list answers null, which Make takes as "no parent".
        for (size_t i = 0; i < chain.size(); ++i)
            parent = Make("level" + std::to_string(i), chain[i], parent);
        return parent;
    }
};

struct WorldCase {
    const char* name;
    // Listed from the root down, as Chain expects; empty when the child itself is a root.
    std::vector<Local> parents;
    Local child;
    Vector3 expectedWorld;  // worked out by hand
};
// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failures instead of raw bytes. It has to stay in the same namespace as the struct.
void PrintTo(const WorldCase& c, std::ostream* os) {
    *os << c.name;
}

// The flipped and rotated case shows the order too: (1,0) is scaled to (-1,0), then turned 90
// degrees to (0,-1). In the three-level case z is never turned: 0.25 + 0.5 = 0.75, doubled to 1.5,
// plus 1 gives 2.5.
const WorldCase kWorldCases[] = {
    {"root", {}, {{1, 2, 3}, 30, {1, 1, 1}}, {1, 2, 3}},
    {"rotated parent", {{{1, 2, 0}, 90, {1, 1, 1}}}, {{1, 0, 0}, 0, {1, 1, 1}}, {1, 3, 0}},
    // Scale applies before rotation: (1,0) -> (2,0) -> (0,2) -> (1,4).
    {"rotated non-uniform parent", {{{1, 2, 0}, 90, {2, 1, 1}}}, {{1, 0, 0}, 0, {1, 1, 1}}, {1, 4, 0}},
    {"flipped parent", {{{0, 0, 0}, 0, {-1, 1, 1}}}, {{1, 0.5f, 0}, 0, {1, 1, 1}}, {-1, 0.5f, 0}},
    {"flipped and rotated parent", {{{0, 0, 0}, 90, {-1, 1, 1}}}, {{1, 0, 0}, 0, {1, 1, 1}}, {0, -1, 0}},
    // (0,1) -> mid scale (0,3) -> mid offset (1,3) -> root scale (2,6) -> root turn (-6,2) -> (-5,2).
    {"three levels, non-uniform",
     {{{1, 0, 1}, 90, {2, 2, 2}}, {{1, 0, 0.5f}, 0, {1, 3, 1}}},
     {{0, 1, 0.25f}, 0, {1, 1, 1}},
     {-5, 2, 1 + 2 * 0.5f + 2 * 0.25f}},
};

// WithParamInterface only adds GetParam. TestWithParam would bring in a second testing::Test base
// beside the one from TransformTest.
class TransformWorldTest : public TransformTest, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(TransformWorldTest, WorldValuesComposeAndWriteBackThroughParents) {
    const WorldCase& c = GetParam();
    Transform* parent = Chain(c.parents);
    Transform* child = Make("child", c.child, parent);
    ExpectNear(child->position(), c.expectedWorld, "position");
    // The root case has no parent to ask. For the others this compares two routes to the same
    // point: the child's own position and the parent's conversion of its local position.
    if (parent)
        ExpectNear(parent->TransformPoint(c.child.position), c.expectedWorld, "parent TransformPoint");

    // Setting the same world values on a fresh sibling must reproduce the child's local values.
    Transform* twin = Make("twin", {{9, 9, 9}, 123, c.child.scale}, parent);
    // The twin starts at (9,9,9) and 123 degrees, values no case uses, so a setter that did
    // nothing would be noticed.
    twin->SetPosition(child->position());
    twin->SetAngle(child->angle());
    ExpectNear(twin->localPosition(), c.child.position, "local position written by SetPosition");
    ExpectSameAngle(twin->localAngle(), c.child.angle, "local angle written by SetAngle");

    // Any world target is reached exactly.
    const Vector3 target{3.5f, -2.25f, 4};
    twin->SetPosition(target);
    ExpectNear(twin->position(), target, "position after SetPosition");
    twin->SetAngle(-75);
    // Compared on the circle, so a reading of 285 would pass as well as -75.
    ExpectSameAngle(twin->angle(), -75, "angle after SetAngle");
}

INSTANTIATE_TEST_SUITE_P(TransformWorld, TransformWorldTest, ::testing::ValuesIn(kWorldCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names may hold only letters, digits and underscores, so "root"
                             // stays as it is and "flipped parent" becomes "flipped_parent". The
                             // cast is needed because isalnum is undefined for negative char
                             // values.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(TransformTest, SetPositionOnAChildWritesTheLocalValue) {
    // Parent at (1,1,1), turned 90 degrees, scale (2,2,2): world (1,5,5) is local (2,0,2).
    Transform* parent = Make("parent", {{1, 1, 1}, 90, {2, 2, 2}});
    Transform* child = Make("child", {{0, 0, 0}, 0, {1, 1, 1}}, parent);
    // Undoing the parent step by step: minus (1,1,1) gives (0,4,4), a turn by -90 degrees gives
    // (4,0,4), and halving gives (2,0,2).
    child->SetPosition({1, 5, 5});
    ExpectNear(child->localPosition(), {2, 0, 2}, "local");
    // The parent contributes 90 of the 100 world degrees, which leaves 10 for the child.
    child->SetAngle(100);
    EXPECT_NEAR(child->localAngle(), 10, kEps);
    // The step is taken along world axes, from (1,5,5) to (2,5,5). Along the child's own axes,
    // turned 100 degrees, it would go mostly up y.
    child->Translate({1, 0, 0});
    ExpectNear(child->position(), {2, 5, 5}, "after Translate");
}

TEST_F(TransformTest, PointsRoundTripThroughADeepFlippedChain) {
    // Turns between non-uniform scales produce skew, which a single position, angle and scale
    // cannot express. The inverse therefore has to undo the whole chain, and no scale here is
    // zero, so it exists.
    Transform* leaf = Chain({{{1, -2, 0.5f}, 35, {-1.5f, 0.5f, 2}},
                             {{0.3f, 0.7f, 1}, -120, {2, -3, 1}},
                             {{-1, 4, -2}, 10, {0.25f, 1, 0.5f}}});
    // Two functions that merely returned their argument would pass the round trips below. This
    // check ties TransformPoint to the real position first.
    ExpectNear(leaf->TransformPoint({0, 0, 0}), leaf->position(), "origin is the position");
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-3.5f, 2.25f, 1}, {100, -50, -4}};
    for (Vector3 p : points) {
        ExpectNear(leaf->InverseTransformPoint(leaf->TransformPoint(p)), p, "local -> world -> local");
        ExpectNear(leaf->TransformPoint(leaf->InverseTransformPoint(p)), p, "world -> local -> world");
    }
}

TEST_F(TransformTest, FlipMirrorsChildrenAndKeepsLossyScaleSign) {
    Transform* parent = Make("parent", {{2, 0, 0}, 0, {-1, 1, 1}});
    Transform* child = Make("child", {{0.5f, 0, 0}, 0, {2, 1, 1}}, parent);
    // The offset is mirrored and then moved: 0.5 * -1 + 2 = 1.5. The x scales multiply to 2 * -1 =
    // -2, so the flip stays visible in the sign.
    ExpectNear(child->position(), {1.5f, 0, 0}, "mirrored offset");
    ExpectNear(child->lossyScale(), {-2, 1, 1}, "lossy scale");
    // A point to the child's right lands to its left in the world.
    EXPECT_LT(child->TransformPoint({1, 0, 0}).x, child->position().x);
}

class TransformReparentTest : public TransformTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TransformReparentTest, SetParentKeepsWorldOrLocalValues) {
    const bool stays = GetParam();
    // x and y share one scale on purpose: under a non-uniform parent a child at another angle
    // would be skewed, and no local scale could keep its world scale at (1,1,1).
    Transform* parent = Make("parent", {{1, 1, 0}, 90, {2, 2, 1}});
    Transform* t = Make("t", {{2, 3, 1}, 30, {1, 1, 1}});
    t->SetParent(parent, stays);
    ASSERT_EQ(t->parent(), parent);
    if (stays) {
        ExpectNear(t->position(), {2, 3, 1}, "world position kept");
        ExpectSameAngle(t->angle(), 30, "world angle kept");
        ExpectNear(t->lossyScale(), {1, 1, 1}, "world scale kept");
        // Keeping the world values means taking the parent out: 30 - 90 = -60 degrees, and a scale
        // of 1 / 2 = 0.5 in x and y.
        ExpectSameAngle(t->localAngle(), -60, "local angle");
        ExpectNear(t->localScale(), {0.5f, 0.5f, 1}, "local scale");
    } else {
        ExpectNear(t->localPosition(), {2, 3, 1}, "local position kept");
        // Local (2,3) is scaled to (4,6), turned to (-6,4) and moved to (-5,5).
        ExpectNear(t->position(), parent->TransformPoint({2, 3, 1}), "moved with the parent");
        ExpectSameAngle(t->angle(), 120, "angle adds the parent's");
    }
    // Back to the root: a root's local values are its world values.
    const Vector3 before = t->position();
    // World values are kept here in both variants, so the position read just before must turn up
    // as the local one.
    t->SetParent(nullptr, true);
    EXPECT_EQ(t->parent(), nullptr);
    ExpectNear(t->localPosition(), before, "root local is world");
}

INSTANTIATE_TEST_SUITE_P(TransformReparent, TransformReparentTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WorldStays" : "LocalStays"; });

TEST_F(TransformTest, SetParentRefusesADescendantAsParent) {
    Transform* a = Make("a", {{0, 0, 0}, 0, {1, 1, 1}});
    Transform* b = Make("b", {{1, 0, 0}, 0, {1, 1, 1}}, a);
    testing::internal::CaptureStderr();
    // Accepting b would close a ring, a under b under a, and any walk up the parents would never
    // end. The call must leave both links as they were and say so on stderr.
    a->SetParent(b);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_NE(log.find("own descendant"), std::string::npos) << log;
}

TEST_F(TransformTest, HalfTurnQuaternionReadsAs180Degrees) {
    Transform* t = Make("t", {{0, 0, 0}, 0, {1, 1, 1}});
    // The components are x, y, z, w. A half turn about z has z = sin(90) = 1 and w = cos(90) = 0,
    // so an angle taken from z / w would divide by zero.
    t->SetLocalRotation({0, 0, 1, 0});
    // A plain comparison, not one on the circle: -180 would fail here.
    EXPECT_NEAR(t->localAngle(), 180, kEps);
    EXPECT_NEAR(t->localEulerAngles().z, 180, kEps);
    EXPECT_NEAR(t->rotation().zDegrees(), 180, kEps);

    Transform* child = Make("child", {{0, 0, 0}, 0, {1, 1, 1}}, t);
    child->SetRotation({0, 0, 1, 0});  // world half turn under a half-turned parent: no local turn
    ExpectSameAngle(child->localAngle(), 0, "local under half turn");
    ExpectSameAngle(child->eulerAngles().z, 180, "world half turn");
}

struct WrapCase {
    float set;
    float shown;
};
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.set << " shown as " << c.shown;
}

class TransformWrapTest : public TransformTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TransformWrapTest, EulerAnglesAreWrappedIntoOneTurn) {
    const WrapCase c = GetParam();
    Transform* t = Make("t", {{0, 0, 0}, c.set, {1, 1, 1}});
    Transform* child = Make("child", {{0, 0, 0}, 0, {1, 1, 1}}, t);
    // Only the Euler readings are wrapped; the stored angle keeps its full turns, so 765 stays
    // 765.
    EXPECT_FLOAT_EQ(t->localAngle(), c.set) << "the local angle is kept as set";
    // The child has no turn of its own, so its reading checks that wrapping also holds for an
    // angle composed through a parent.
    for (float shown : {t->localEulerAngles().z, t->eulerAngles().z, child->eulerAngles().z}) {
        EXPECT_GE(shown, 0.0f) << c.set;
        EXPECT_LT(shown, 360.0f) << c.set;
        EXPECT_NEAR(shown, c.shown, 1e-3f) << c.set;
    }
}

// 765 loses two turns to give 45, and -540 gains two to give 180. Floats just below 360 lie about
// 3e-5 apart, so 360 - 1e-5 rounds to 360 itself, which must read as 0.
INSTANTIATE_TEST_SUITE_P(TransformWrap, TransformWrapTest,
                         ::testing::Values(WrapCase{0, 0}, WrapCase{45, 45}, WrapCase{-90, 270},
                                           WrapCase{360, 0}, WrapCase{-360, 0}, WrapCase{765, 45},
                                           WrapCase{-540, 180}, WrapCase{359.5f, 359.5f},
                                           // Just below zero: adding a turn rounds to 360 in float.
                                           WrapCase{-1e-5f, 0}));

class TransformHierarchyTest : public TransformTest {
protected:
    // Body -> {Head (inactive) -> {Eye}, Arm, Leg}
    void SetUp() override {
        // The base clears the world, so it has to run before any object is made.
        TransformTest::SetUp();
        body = Make("Body", {{0, 0, 0}, 0, {1, 1, 1}});
        head = Make("Head", {{0, 1, 0}, 0, {1, 1, 1}}, body);
        eye = Make("Eye", {{0, 0.1f, 0}, 0, {1, 1, 1}}, head);
        arm = Make("Arm", {{1, 0, 0}, 0, {1, 1, 1}}, body);
        leg = Make("Leg", {{0, -1, 0}, 0, {1, 1, 1}}, body);
        // Only Head is switched off; Eye is inactive through its parent.
        head->gameObject()->SetActive(false);
    }
    // Names in sibling order, so one comparison checks both membership and order.
    std::vector<std::string> ChildNames(Transform* t) {
        std::vector<std::string> out;
        for (int i = 0; i < t->childCount(); ++i)
            out.push_back(t->GetChild(i)->gameObject()->name());
        return out;
    }
    Transform *body, *head, *eye, *arm, *leg;
};

TEST_F(TransformHierarchyTest, FindWalksChildPathsIncludingInactiveOnes) {
    EXPECT_EQ(body->Find("Head"), head);
    EXPECT_EQ(body->Find("Head/Eye"), eye);
    EXPECT_EQ(body->Find("Leg"), leg);
    EXPECT_EQ(body->Find("Eye"), nullptr) << "only direct children match the first name";
    EXPECT_EQ(body->Find("Head/Nose"), nullptr);
    EXPECT_EQ(head->Find("Eye"), eye);
    EXPECT_EQ(body->Find("Body"), nullptr) << "the path starts below the transform";
    // The scene-wide lookup only answers active objects.
    EXPECT_EQ(GameObject::Find("Body/Head/Eye"), nullptr);
    // The same kind of path works for an active object, so the null above comes from Head being
    // inactive.
    EXPECT_EQ(GameObject::Find("Body/Arm"), arm->gameObject());
    EXPECT_TRUE(eye->IsChildOf(body));
    EXPECT_FALSE(body->IsChildOf(eye));
}

TEST_F(TransformHierarchyTest, SiblingIndexFollowsMoves) {
    EXPECT_EQ(ChildNames(body), (std::vector<std::string>{"Head", "Arm", "Leg"}));
    EXPECT_EQ(leg->GetSiblingIndex(), 2);
    leg->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(body), (std::vector<std::string>{"Leg", "Head", "Arm"}));
    EXPECT_EQ(head->GetSiblingIndex(), 1);
    leg->SetAsLastSibling();
    EXPECT_EQ(ChildNames(body), (std::vector<std::string>{"Head", "Arm", "Leg"}));
    // The index counts after removal: without Head the list is Arm, Leg, and slot 1 lies between
    // them.
    head->SetSiblingIndex(1);
    EXPECT_EQ(ChildNames(body), (std::vector<std::string>{"Arm", "Head", "Leg"}));
    head->SetSiblingIndex(99);  // clamped to the end
    EXPECT_EQ(ChildNames(body), (std::vector<std::string>{"Arm", "Leg", "Head"}));
    head->SetSiblingIndex(-5);  // clamped to the front
    EXPECT_EQ(ChildNames(body), (std::vector<std::string>{"Head", "Arm", "Leg"}));

    // Roots are ordered within their scene.
    Transform* other = Make("Other", {{0, 0, 0}, 0, {1, 1, 1}});
    EXPECT_EQ(body->GetSiblingIndex(), 0);
    EXPECT_EQ(other->GetSiblingIndex(), 1);
    other->SetAsFirstSibling();
    EXPECT_EQ(other->GetSiblingIndex(), 0);
    EXPECT_EQ(body->GetSiblingIndex(), 1);
}

TEST_F(TransformHierarchyTest, GetChildOutOfRangeAnswersNull) {
    testing::internal::CaptureStderr();
    // Body has three children, so 3 is the first index past the end.
    EXPECT_EQ(body->GetChild(3), nullptr);
    EXPECT_EQ(body->GetChild(-1), nullptr);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("out of range"), std::string::npos) << log;
}

}  // namespace
