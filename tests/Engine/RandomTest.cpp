#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <set>
#include <vector>

#include "Engine/Core/Random.h"

namespace {

using Engine::Random;

// Every test starts from a known state, so a failure repeats on the next run.
class RandomTest : public testing::Test {
protected:
    void SetUp() override { Random::InitState(0x5A10u); }
};

struct IntSpan {
    int a, b;
    friend std::ostream& operator<<(std::ostream& out, const IntSpan& s) { return out << s.a << ", " << s.b; }
};

class RandomIntSpan : public RandomTest, public testing::WithParamInterface<IntSpan> {};

TEST_P(RandomIntSpan, DrawsEveryValueBelowTheUpperBound) {
    const auto [a, b] = GetParam();
    const int64_t count = int64_t{b} - a;
    std::set<int> seen;
    for (int64_t i = 0; i < 200 * count; ++i) {
        const int v = Random::Range(a, b);
        ASSERT_GE(v, a);
        ASSERT_LT(v, b);
        seen.insert(v);
    }
    EXPECT_EQ(static_cast<int64_t>(seen.size()), count);
}

INSTANTIATE_TEST_SUITE_P(Random, RandomIntSpan,
                         testing::Values(IntSpan{0, 3}, IntSpan{-2, 2}, IntSpan{10, 11},
                                         IntSpan{INT_MIN, INT_MIN + 2}, IntSpan{INT_MAX - 2, INT_MAX}));

TEST_F(RandomTest, EmptyIntRangeAnswersLowerBound) {
    const IntSpan cases[] = {{5, 5}, {5, 2}, {0, -1}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MIN}};
    for (const auto [a, b] : cases)
        EXPECT_EQ(Random::Range(a, b), a) << a << ", " << b;
}

TEST_F(RandomTest, WholeIntRangeStaysBelowMax) {
    for (int i = 0; i < 10000; ++i)
        ASSERT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

// Each bound is one point out of 2^24 + 1, so a fixed seed and a generous cap find both in a few tens of
// millions of draws; a generator that leaves out either end never does.
TEST_F(RandomTest, FloatRangeReachesBothBounds) {
    bool low = false, high = false;
    for (int64_t i = 0; i < (int64_t{1} << 28) && !(low && high); ++i) {
        const float v = Random::Range(0.f, 1.f);
        low = low || v == 0.f;
        high = high || v == 1.f;
    }
    EXPECT_TRUE(low);
    EXPECT_TRUE(high);
}

struct FloatSpan {
    float a, b;
    friend std::ostream& operator<<(std::ostream& out, const FloatSpan& s) {
        return out << s.a << ", " << s.b;
    }
};

class RandomFloatSpan : public RandomTest, public testing::WithParamInterface<FloatSpan> {};

TEST_P(RandomFloatSpan, StaysWithinBoundsInEitherOrder) {
    const auto [a, b] = GetParam();
    const float lo = std::min(a, b), hi = std::max(a, b);
    std::set<float> seen;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::Range(a, b);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
        seen.insert(v);
    }
    // Ranges wider than a few floats must not collapse onto one value.
    if (lo != hi) {
        EXPECT_GT(seen.size(), 1000u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Random, RandomFloatSpan,
    testing::Values(FloatSpan{0.f, 1.f}, FloatSpan{3.f, 1.f}, FloatSpan{-2.f, -1.f}, FloatSpan{0.f, 1e-7f},
                    FloatSpan{1e-7f, 0.f}, FloatSpan{1e6f, 1e6f + 512},
                    FloatSpan{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}));

TEST_F(RandomTest, EqualFloatBoundsAnswerThatValue) {
    for (float a : {0.f, 2.5f, -7.f})
        EXPECT_EQ(Random::Range(a, a), a);
}

// Ten equal bins over [-3, 5] in both orders; 200000 draws put about 20000 in each (sd ~134), so a skewed
// or shifted mapping misses the 5% band by far.
TEST_F(RandomTest, FloatDrawsSpreadEvenly) {
    for (const auto [a, b] : {FloatSpan{-3.f, 5.f}, FloatSpan{5.f, -3.f}}) {
        std::array<int, 10> bins{};
        constexpr int kDraws = 200000;
        for (int i = 0; i < kDraws; ++i) {
            const float v = Random::Range(a, b);
            ++bins[std::min(9, static_cast<int>((v + 3.f) / 8.f * 10.f))];
        }
        for (int bin : bins)
            EXPECT_NEAR(bin, kDraws / 10, kDraws / 200) << a << ", " << b;
    }
}

TEST_F(RandomTest, NonFiniteBoundsFallBackToAFiniteOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float a, b, expected;
    } cases[] = {{nan, 1.f, 1.f}, {2.f, nan, 2.f}, {0.f, inf, 0.f}, {-inf, 4.f, 4.f}, {nan, inf, 0.f}};
    for (const auto& c : cases)
        EXPECT_EQ(Random::Range(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST_F(RandomTest, ValueStaysInUnitInterval) {
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
    }
}

// Mixed int and float draws, so both paths share the one generator.
std::vector<double> Draws(int n) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(Random::Range(0, 1000000));
        out.push_back(Random::Range(-1.f, 1.f));
        out.push_back(Random::value());
    }
    return out;
}

TEST_F(RandomTest, SameSeedRepeatsTheSequence) {
    Random::InitState(42);
    const std::vector<double> first = Draws(100);
    Random::InitState(42);
    EXPECT_EQ(Draws(100), first);
    Random::InitState(43);
    EXPECT_NE(Draws(100), first);
}

TEST_F(RandomTest, ReseedingRestartsMidSequence) {
    Random::InitState(7);
    const std::vector<double> fresh = Draws(20);
    Draws(5);
    Random::InitState(7);
    EXPECT_EQ(Draws(20), fresh);
}

}  // namespace

// The generator's words are fixed by the C++ standard (mt19937_64) and the mapping onto a range is ours, so
// a seed gives these draws in every build: the desktop's libstdc++ and the web's libc++ map a standard
// distribution each their own way (libstdc++'s would start 786, 250, 710).
TEST(RandomPortableTest, ASeedDrawsTheSameNumbersInEveryBuild) {
    Random::InitState(5489);
    std::vector<int> draws;
    for (int i = 0; i < 6; ++i)
        draws.push_back(Random::Range(0, 1000));
    EXPECT_EQ(draws, (std::vector<int>{30, 908, 720, 322, 596, 998}));
    Random::InitState(5489);
    // The first word picks point 14572317 of the 2^24 + 1 points in [0, 1].
    EXPECT_FLOAT_EQ(Random::value(), 14572317.0f / 16777216.0f);
}
