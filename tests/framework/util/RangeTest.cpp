/*
 * Tests random draws, membership and comparisons of the integer and float ranges. Integer draws
 * advance the shared Engine::Random generator, so tests that depend on which values turn up seed
 * it first. The remaining draws are checked only for staying within their bounds.
 */
#include "engine/core/Random.h"
#include "framework/util/FloatRange.h"
#include "framework/util/IntRange.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using namespace Zarvik;

TEST(RangeTest, SingleValueRangesAlwaysYieldThatValue) {
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(IntRange(3, 3).GetRandom(), 3);
        EXPECT_EQ(FloatRange(1, 1).GetRandom(), 1);
    }
}

TEST(RangeTest, IntRandomIncludesBothEnds) {
    Engine::Random::Seed(7);
    std::set<int> seen;
    // Five possible values in 500 draws: missing one is practically impossible, and the seed makes
    // the outcome repeatable.
    for (int i = 0; i < 500; ++i) seen.insert(IntRange(-2, 2).GetRandom());
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

// Spans near and over INT_MAX: the inclusive upper end has no max + 1, and a span of 2^32
// does not fit an int on the way to the result.
TEST(RangeTest, IntRandomAtTheEndsOfTheIntRange) {
    struct Case {
        int min, max;
        bool bothSigns;  // a span this wide must give negative and positive values
    } cases[] = {
        {INT_MIN, INT_MAX, true},      {INT_MIN + 1, INT_MAX, true},  {INT_MIN, INT_MAX - 1, true},
        {INT_MIN, 0, false},           {-1, INT_MAX, false},          {0, INT_MAX, false},
        {INT_MAX - 1, INT_MAX, false}, {INT_MIN, INT_MIN + 1, false}, {INT_MAX, INT_MAX, false},
        {INT_MIN, INT_MIN, false},
    };
    Engine::Random::Seed(11);
    for (const Case& c : cases) {
        std::set<int> seen;
        // Far too few draws to cover a wide span, so wide rows are checked for bounds and signs,
        // and only the tiny ones for completeness.
        for (int i = 0; i < 400; ++i) {
            int v = IntRange(c.min, c.max).GetRandom();
            ASSERT_TRUE(IntRange(c.min, c.max).Contains(v)) << c.min << ".." << c.max << " gave " << v;
            seen.insert(v);
        }
        // Widened first because INT_MAX - INT_MIN overflows an int. Spans that pass are 0 or 1, so
        // the int arithmetic inside is fine: INT_MAX - 1 to INT_MAX must show 2 distinct values.
        if (static_cast<long long>(c.max) - c.min < 2) {
            EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min + 1));
        }
        if (c.bothSigns) {
            // The set is sorted, so its first element is the lowest draw and its last the highest.
            EXPECT_LT(*seen.begin(), 0) << c.min << ".." << c.max;
            EXPECT_GT(*seen.rbegin(), 0) << c.min << ".." << c.max;
        }
        // The shared generator's own half-open draw, over the same span less the top.
        int v = Engine::Random::Range(c.min, c.max);
        // With equal bounds the half-open span is empty, and the draw must give min.
        EXPECT_TRUE(c.min == c.max ? v == c.min : c.min <= v && v < c.max) << c.min << ".." << c.max << " gave " << v;
    }
}

// Seeded races and replays depend on these exact numbers.
TEST(RangeTest, SeededDrawsKeepTheirValues) {
    Engine::Random::Seed(42);
    std::vector<int> draws;
    // The four groups form one sequence from a single seed, so adding, dropping or reordering a
    // draw changes the numbers after it.
    for (int i = 0; i < 4; ++i) draws.push_back(Engine::Random::Range(0, 10));
    for (int i = 0; i < 4; ++i) draws.push_back(Engine::Random::Range(-1000000, 1000000));
    for (int i = 0; i < 4; ++i) draws.push_back(IntRange(1, 6).GetRandom());
    for (int i = 0; i < 4; ++i) draws.push_back(IntRange(INT_MAX - 10, INT_MAX).GetRandom());
    EXPECT_EQ(draws, (std::vector<int>{6, 4, 0, 2, -560619, -21572, -386464, -433856, 5, 2, 2, 1, 2147483643,
                                       2147483637, 2147483639, 2147483639}));
}

TEST(RangeTest, FloatRandomStaysInside) {
    for (int i = 0; i < 200; ++i) {
        float v = FloatRange::Random(0.2f, 0.35f);
        EXPECT_GE(v, 0.2f);
        EXPECT_LE(v, 0.35f);
    }
}

TEST(RangeTest, ContainsWithAndWithoutTolerance) {
    struct Case {
        float value;
        bool inside;
    } cases[] = {{-5, false},   {0, true},           {1, true},       {1.0000005f, true},
                 {1.1f, false}, {-0.0000005f, true}, {-0.001f, false}};
    // The ends have a small tolerance: 0.0000005 outside still counts as inside, 0.001 does not.
    for (const Case& c : cases) EXPECT_EQ(FloatRange(0, 1).Contains(c.value), c.inside) << c.value;
    EXPECT_TRUE(IntRange(1, 3).Contains(3));
    EXPECT_FALSE(IntRange(1, 3).Contains(4));
    // Reversed ends are not swapped: no number is both at least 3 and at most 1, so the range is
    // empty.
    EXPECT_FALSE(IntRange(3, 1).Contains(2));
}

TEST(RangeTest, Comparisons) {
    EXPECT_TRUE(FloatRange::IsEqual(1, 1.05f, 0.1f));
    // In float, 1.1f - 1 is about 0.10000002, just above 0.1f, so this pair sits at the very edge
    // of the tolerance.
    EXPECT_FALSE(FloatRange::IsEqual(1, 1.1f, 0.1f));
    EXPECT_TRUE(FloatRange::IsGreater(2, 1));
    EXPECT_FALSE(FloatRange::IsLess(1, 1));
}
