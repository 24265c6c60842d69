/*
 * Checks the keyframe curve against results that can be worked by hand: interpolation first, then
 * editing, then the two factory functions. Each row of the Hermite table builds one curve and
 * evaluates it at one time. The editing tests start from the same three-key curve and compare the
 * whole key list after a change, because order and tangents matter as much as values. Braced keys
 * read time, value, in tangent, out tangent.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Core/AnimationCurve.h"

namespace {

using Engine::AnimationCurve;
using Engine::Keyframe;

// Serves as a tangent, where it turns a segment into a step, and as a key time, where the key is
// dropped.
constexpr float kInf = std::numeric_limits<float>::infinity();

struct HermiteCase {
    const char* name;
    std::vector<Keyframe> keys;
    float time;
    float expected;
    // googletest prints a failing parameter through this operator; without it the output would be
    // a dump of the object's bytes.
    friend std::ostream& operator<<(std::ostream& out, const HermiteCase& c) { return out << c.name; }
};

// Expected values worked by hand from h00*p0 + h10*dt*m0 + h01*p1 + h11*dt*m1. The unused tangents
// (first key's in, last key's out) carry odd values so that picking the wrong one shows.
const HermiteCase kHermiteCases[] = {
    // dt 2, s 0.5: h = (0.5, 0.125, 0.5, -0.125) -> 0.125*2*2 + 0.5*4 - 0.125*2*(-1) = 2.75
    {"MidpointOfLongSpan", {{0, 0, 7, 2}, {2, 4, -1, -9}}, 1.0f, 2.75f},
    // s 0.25: h = (0.84375, 0.140625, 0.15625, -0.046875) -> 0.5625 + 0.625 + 0.09375 = 1.28125
    {"QuarterOfLongSpan", {{0, 0, 7, 2}, {2, 4, -1, -9}}, 0.5f, 1.28125f},
    // first segment, dt 1: 0.125*1 + 0.5*1 - 0.125*0.5 = 0.5625
    {"FirstOfThree", {{0, 0, 5, 1}, {1, 1, 0.5f, -2}, {3, 0, 3, 8}}, 0.5f, 0.5625f},
    // second segment, dt 2: 0.5*1 + 0.125*2*(-2) - 0.125*2*3 = -0.75
    {"SecondOfThree", {{0, 0, 5, 1}, {1, 1, 0.5f, -2}, {3, 0, 3, 8}}, 2.0f, -0.75f},
    {"OnInnerKey", {{0, 0, 5, 1}, {1, 1, 0.5f, -2}, {3, 0, 3, 8}}, 1.0f, 1.0f},
    // given out of order: the constructor sorts, so this is the SecondOfThree curve
    {"UnsortedInput", {{3, 0, 3, 8}, {0, 0, 5, 1}, {1, 1, 0.5f, -2}}, 2.0f, -0.75f},
    // negative times, dt 4, s 0.5: 0.5*10 + 0.125*4*3 + 0.5*2 - 0.125*4*(-2) = 5 + 1.5 + 1 + 1 = 8.5
    {"NegativeTimes", {{-6, 10, 0, 3}, {-2, 2, -2, 0}}, -4.0f, 8.5f},
    // infinite out tangent holds the left value through the segment
    {"StepOnOutTangent", {{0, 1, 0, kInf}, {2, 5, 0, 0}}, 1.9f, 1.0f},
    {"StepOnInTangent", {{0, 1, 0, 0}, {2, 5, -kInf, 0}}, 0.1f, 1.0f},
    {"StepReachesRightKey", {{0, 1, 0, kInf}, {2, 5, kInf, 0}}, 2.0f, 5.0f},
    // outside the range: the end values, never the tangents' extrapolation
    {"ClampBeforeFirst", {{0, 3, 0, 4}, {1, 6, 4, 0}}, -5.0f, 3.0f},
    {"ClampAfterLast", {{0, 3, 0, 4}, {1, 6, 4, 5}}, 100.0f, 6.0f},
    {"SingleKeyBefore", {{1, 2.5f, 9, 9}}, -1.0f, 2.5f},
    {"SingleKeyAfter", {{1, 2.5f, 9, 9}}, 3.0f, 2.5f},
    {"NoKeys", {}, 0.5f, 0.0f},
};

class CurveHermite : public testing::TestWithParam<HermiteCase> {};

TEST_P(CurveHermite, MatchesHandWorkedValue) {
    const HermiteCase& c = GetParam();
    EXPECT_NEAR(AnimationCurve(c.keys).Evaluate(c.time), c.expected, 1e-5f);
}

// Uses the row's name as the test name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Curve, CurveHermite, testing::ValuesIn(kHermiteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Curve, ConstructorSortsKeysByTime) {
    // Each key has its own tangent pair, so sorting times without moving the tangents along would
    // show.
    const AnimationCurve curve({{2, 20, 1, 1}, {0, 0, 2, 2}, {1, 10, 3, 3}});
    const std::vector<Keyframe> expected = {{0, 0, 2, 2}, {1, 10, 3, 3}, {2, 20, 1, 1}};
    EXPECT_EQ(curve.keys(), expected);
}

TEST(Curve, NonFiniteKeyTimesAreDropped) {
    // NaN compares false with every number, which breaks the ordering a sort relies on.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const AnimationCurve curve({{1, 1, 0, 0}, {nan, 7, 0, 0}, {kInf, 8, 0, 0}, {0, 0, 0, 0}});
    const std::vector<Keyframe> expected = {{0, 0, 0, 0}, {1, 1, 0, 0}};
    EXPECT_EQ(curve.keys(), expected);
    EXPECT_FLOAT_EQ(curve.Evaluate(nan), 0.0f);
}

// Three keys with steep tangents: any tangent left on a moved key changes the values between keys.
class CurveEdit : public testing::Test {
protected:
    // Index and time agree at the start: keys 0, 1 and 2 sit at times 0, 1 and 2. googletest
    // builds a new fixture for each test, so edits don't carry over.
    AnimationCurve curve{{{0, 0, 3, 3}, {1, 2, -4, -4}, {2, 1, 5, 5}}};
};

TEST_F(CurveEdit, MoveKeyFlattensTangentsAndResorts) {
    // Key 0 goes to time 3 and value 4, so it ends up at index 2 and the other two move down by
    // one.
    curve.MoveKey(0, 3, 4);
    const std::vector<Keyframe> expected = {{1, 2, -4, -4}, {2, 1, 5, 5}, {3, 4, 0, 0}};
    EXPECT_EQ(curve.keys(), expected);
    // segment [2, 3], dt 1, s 0.5: 0.5*1 + 0.125*5 + 0.5*4 - 0.125*0 = 3.125
    EXPECT_NEAR(curve.Evaluate(2.5f), 3.125f, 1e-5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.0f);  // now before the first key
}

TEST_F(CurveEdit, MoveKeyInPlaceOnlyFlattens) {
    // Time and value stay as they were, yet both tangents become 0. With the old in tangent of -4
    // the midpoint below would be 1.375 + 0.125*4 = 1.875.
    curve.MoveKey(1, 1, 2);
    EXPECT_EQ(curve.keys()[1], (Keyframe{1, 2, 0, 0}));
    // segment [0, 1], s 0.5: 0.125*3 + 0.5*2 = 1.375
    EXPECT_NEAR(curve.Evaluate(0.5f), 1.375f, 1e-5f);
}

TEST_F(CurveEdit, MoveKeyWithBadInputLeavesCurveAlone) {
    const AnimationCurve before = curve;
    // Valid indices are 0 to 2, so 3 is the first one past the end.
    for (int index : {-1, 3, 100})
        curve.MoveKey(index, 0.5f, 9);
    curve.MoveKey(0, std::numeric_limits<float>::quiet_NaN(), 9);
    EXPECT_EQ(curve, before);
}

TEST_F(CurveEdit, AddKeyInsertsFlatKeyInOrder) {
    // The return value is the index where the key lands: 1.5 goes between times 1 and 2. After -1
    // goes in front there are five keys, so 9 is appended at index 5.
    EXPECT_EQ(curve.AddKey(1.5f, 7), 2);
    EXPECT_EQ(curve.AddKey(-1, 6), 0);
    EXPECT_EQ(curve.AddKey(9, 5), 5);
    const std::vector<Keyframe> expected = {{-1, 6, 0, 0},   {0, 0, 3, 3}, {1, 2, -4, -4},
                                            {1.5f, 7, 0, 0}, {2, 1, 5, 5}, {9, 5, 0, 0}};
    EXPECT_EQ(curve.keys(), expected);
}

TEST_F(CurveEdit, AddKeyAtTakenTimeChangesNothing) {
    const AnimationCurve before = curve;
    // A taken time gives -1 and keeps the old value 2; AddKey doesn't overwrite.
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 99), -1);
    EXPECT_EQ(curve, before);
}

TEST(Curve, AddKeyToEmptyCurve) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2, 3), 0);
    EXPECT_EQ(curve.length(), 1);
    // Time 0 lies before the only key, at time 2, so its value is held.
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 3.0f);
}

TEST(Curve, LinearFollowsTheStraightLine) {
    const AnimationCurve curve = AnimationCurve::Linear(1, 2, 5, -6);
    ASSERT_EQ(curve.length(), 2);
    // The slope is (-6 - 2) / (5 - 1) = -2. When both tangents equal it, the Hermite form reduces
    // to the line.
    for (const Keyframe& k : curve.keys()) {
        EXPECT_FLOAT_EQ(k.inTangent, -2.0f);
        EXPECT_FLOAT_EQ(k.outTangent, -2.0f);
    }
    for (float t : {1.0f, 1.7f, 3.0f, 4.5f, 5.0f})
        EXPECT_NEAR(curve.Evaluate(t), 2 - 2 * (t - 1), 1e-5f) << t;
}

TEST(Curve, EaseInOutIsFlatAtBothEnds) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 2, 1);
    const std::vector<Keyframe> expected = {{0, 0, 0, 0}, {2, 1, 0, 0}};
    EXPECT_EQ(curve.keys(), expected);
    // s 0.25: h01 = 0.15625
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.15625f, 1e-6f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 0.5f, 1e-6f);
}

// The slope would be 3 / 0 here, so the end key is dropped and the start key stays with flat
// tangents.
TEST(Curve, ZeroLengthSpanKeepsOneKey) {
    for (const AnimationCurve& curve :
         {AnimationCurve::Linear(1, 2, 1, 5), AnimationCurve::EaseInOut(1, 2, 1, 5)}) {
        const std::vector<Keyframe> expected = {{1, 2, 0, 0}};
        EXPECT_EQ(curve.keys(), expected);
    }
}

}  // namespace
