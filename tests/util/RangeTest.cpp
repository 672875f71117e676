/*
 * Checks the integer and float ranges: random draws stay within the ends, both ends are reachable
 * for integers, and containment and comparison behave at the boundaries.
 */
#include "framework/util/FloatRange.h"
#include "framework/util/IntRange.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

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
    for (int i = 0; i < 500; ++i) seen.insert(IntRange(-2, 2).GetRandom());
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An inclusive upper end computed as max + 1 would overflow here.
    for (int i = 0; i < 20; ++i) EXPECT_GE(IntRange::Random(INT_MAX - 1, INT_MAX), INT_MAX - 1);
    EXPECT_EQ(IntRange::Random(INT_MAX, INT_MAX), INT_MAX);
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
    } cases[] = {{-5, false}, {0, true}, {1, true}, {1.0000005f, true}, {1.1f, false}, {-0.0000005f, true},
                 {-0.001f, false}};
    // The float range accepts values 0.0000005 outside either end but rejects -0.001, so its
    // tolerance lies between those two.
    for (const Case& c : cases) EXPECT_EQ(FloatRange(0, 1).Contains(c.value), c.inside) << c.value;
    EXPECT_TRUE(IntRange(1, 3).Contains(3));
    EXPECT_FALSE(IntRange(1, 3).Contains(4));
    // A reversed range contains nothing, not even a value between its ends.
    EXPECT_FALSE(IntRange(3, 1).Contains(2));
}

TEST(RangeTest, Comparisons) {
    EXPECT_TRUE(FloatRange::IsEqual(1, 1.05f, 0.1f));
    // In float, 1.1f - 1 is about 0.10000002, just over the 0.1f tolerance.
    EXPECT_FALSE(FloatRange::IsEqual(1, 1.1f, 0.1f));
    EXPECT_TRUE(FloatRange::IsGreater(2, 1));
    EXPECT_FALSE(FloatRange::IsLess(1, 1));
}
