/*
 * Checks a counter whose value passes through an optional clamp and then a rounding mode on each
 * write. Tests call Init first, then change the value directly or through the add, subtract,
 * multiply and divide operations, and compare the result and the events raised. One test leaves
 * Init out to see what is refused.
 */
#include "framework/util/Counter.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Zarvik;
using Round = Counter::RoundType;

TEST(CounterTest, InitThenOperationsWithMultipliers) {
    Counter c;
    c.Init(99.9f, Round::ToNearest, true, 0, 100);
    EXPECT_EQ(c.Value(), 100);
    // Rounding has turned 99.9 into 100; it is switched off here so that the later results are
    // plain arithmetic.
    c.SetCounterRoundType(Round::None);
    c.Divide().Invoke(2);
    EXPECT_EQ(c.Value(), 50);
    c.Add().Invoke(2);
    EXPECT_EQ(c.Value(), 52);
    std::vector<float> invoked;
    c.Add().OnInvoked.Add([&](float operand) { invoked.push_back(operand); });
    c.Add().SetMultiplier(2.5f);
    c.Add().Invoke(2);
    EXPECT_EQ(c.Value(), 57);
    // Handlers receive the operand after the multiplier, 2 * 2.5 = 5, not the 2 passed in.
    EXPECT_EQ(invoked, std::vector<float>{5});
    c.Substract().Invoke(7);
    c.Multiply().Invoke(0.5f);
    EXPECT_EQ(c.Value(), 25);
}

TEST(CounterTest, InitRaisesItsEventsInOrder) {
    Counter c;
    std::vector<std::string> log;
    c.OnChanged.Add([&](float v) { log.push_back("changed " + std::to_string(static_cast<int>(v))); });
    c.OnSet.Add([&](float v) { log.push_back("set " + std::to_string(static_cast<int>(v))); });
    c.ClampRange().OnMinChanged.Add([&](float v) { log.push_back("min " + std::to_string(static_cast<int>(v))); });
    c.ClampRange().OnMaxChanged.Add([&](float v) { log.push_back("max " + std::to_string(static_cast<int>(v))); });
    c.Init(7, Round::None, true, 2, 10);
    // Init applies its settings one by one, and the value is rewritten along the way. Raising the
    // minimum to 2 lifts the starting 0 to 2, and that change is reported before the minimum
    // itself. The requested 7 comes last, when both limits stand.
    EXPECT_EQ(log, (std::vector<std::string>{"changed 0", "changed 0", "changed 2", "min 2", "changed 2", "max 10",
                                             "changed 7", "set 7"}));
}

TEST(CounterTest, ClampsBeforeRounding) {
    Counter c;
    c.Init(0, Round::None, false, 0, 1);
    c.Set(5);
    EXPECT_EQ(c.Value(), 5);  // no clamping

    c.Init(3, Round::None, true, 0, 10);
    c.Add().Invoke(15);
    EXPECT_EQ(c.Value(), 10);

    c.Init(0.6f, Round::ToNearest, true, 0.3f, 0.7f);
    EXPECT_EQ(c.Value(), 1);  // clamped 0.6, then rounded past the range

    c.Init(0, Round::None, true, 5, 1);  // min above max: min tested first
    // 0 is below 5 and becomes 5, without then being cut to the maximum of 1. 7 is not below 5 but
    // is above 1, so it becomes 1.
    c.Set(0);
    EXPECT_EQ(c.Value(), 5);
    c.Set(7);
    EXPECT_EQ(c.Value(), 1);
}

TEST(CounterTest, RoundsHalvesToEvenAndDropsDecimalsTowardZero) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Round mode;
        float in, out;
    } cases[] = {
        {Round::ToNearest, 0.5f, 0},
        {Round::ToNearest, 1.5f, 2},
        {Round::ToNearest, 2.5f, 2},
        {Round::ToNearest, -1.5f, -2},
        {Round::ToNearest, -2.5f, -2},
        {Round::ToNearest, 2.4f, 2},
        {Round::ToNearest, 2.6f, 3},
        {Round::ToNearest, -0.4f, 0},
        {Round::ToNearest, 0.49999997f, 0},
        {Round::DropDecimal, -0.9f, 0},
        {Round::DropDecimal, 7.99f, 7},
        {Round::DropDecimal, 2.9f, 2},
        {Round::DropDecimal, -2.9f, -2},
        {Round::DropDecimal, inf, 2147483648.0f},
        {Round::DropDecimal, -1e20f, -2147483648.0f},
        {Round::None, 2.5f, 2.5f},
        {static_cast<Round>(7), 2.5f, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mode) << " " << c.in);
        Counter counter;
        counter.Init(0, c.mode, false, 0, 1);
        counter.Set(c.in);
        EXPECT_EQ(counter.Value(), c.out);
    }
    Counter nan;
    nan.Init(0, Round::DropDecimal, false, 0, 1);
    // Converting NaN to an integer is undefined in C++, so the result of 0 has to be produced
    // deliberately.
    nan.Set(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(nan.Value(), 0);
}

TEST(CounterTest, DivisionByZeroFollowsFloatRules) {
    Counter c;
    c.Init(4, Round::None, false, 0, 1);
    c.Divide().Invoke(0);
    EXPECT_TRUE(std::isinf(c.Value()));
    c.Init(4, Round::None, true, 0, 10);
    // The quotient is infinite, and the clamp brings it down to the maximum.
    c.Divide().Invoke(0);
    EXPECT_EQ(c.Value(), 10);
    c.Init(0, Round::None, false, 0, 1);
    c.Divide().Invoke(0);
    // 0 / 0 is NaN, which is unequal even to itself, so it needs isnan.
    EXPECT_TRUE(std::isnan(c.Value()));
}

TEST(CounterTest, EveryWriteRaisesOnChangedButOnlySetRaisesOnSet) {
    Counter c;
    c.Init(1, Round::None, false, 0, 1);
    int changed = 0, set = 0, multiplier = 0;
    c.OnChanged.Add([&](float) { ++changed; });
    c.OnSet.Add([&](float) { ++set; });
    c.Add().OnMultiplierChanged.Add([&](float) { ++multiplier; });
    c.SetValue(1);
    c.SetValue(1);
    c.Add().Invoke(1);
    c.Add().SetMultiplier(1);
    c.SetClamp(false);
    // Two SetValue calls, one Add and SetClamp make four, even though SetValue writes the value
    // already held. Setting the multiplier raises only its own event.
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(set, 0);
    EXPECT_EQ(multiplier, 1);
}

TEST(CounterTest, OperationBeforeInitIsRefused) {
    Engine::LogCapture log;
    Counter c;
    c.Add().Invoke(5);
    // Unlike the refused addition, a new limit is stored even before Init.
    c.ClampRange().SetMax(3);
    EXPECT_EQ(c.Value(), 0);
    EXPECT_EQ(c.ClampRange().Max(), 3);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "before the counter's Init"));
}
