/*
 * Checks the easing curves by name, at their ends and at chosen points between. Names are turned
 * into curves and back, and the curves are then evaluated directly with Ease.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace {
// The end point test walks this list, so a curve that is not named here is not covered by it.
constexpr const char* AllNames[] = {
    "Linear",     "InSine", "OutSine", "InOutSine", "InQuad",   "OutQuad",   "InOutQuad",   "InCubic", "OutCubic",
    "InOutCubic", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce", "InOutBounce", "Flash",   "InOutFlash",
};
}  // namespace

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (const char* name : AllNames) {
        SCOPED_TRACE(name);
        auto curve = EaseByName(name);
        ASSERT_TRUE(curve.has_value());
        EXPECT_EQ(EaseName(*curve), name);
        EXPECT_EQ(Ease(*curve, 0.0f), 0.0f);
        EXPECT_EQ(Ease(*curve, 1.0f), 1.0f);
        // Time outside 0 to 1 is clamped, so a step that goes past the end cannot push a value
        // beyond it.
        EXPECT_EQ(Ease(*curve, -0.5f), 0.0f);
        EXPECT_EQ(Ease(*curve, 2.0f), 1.0f);
    }
}

TEST(EaseTest, NamesAreExactAndCaseSensitive) {
    EXPECT_FALSE(EaseByName("outquad").has_value());
    EXPECT_FALSE(EaseByName("").has_value());
    EXPECT_EQ(DefaultEase, EaseCurve::OutQuad);
}

TEST(EaseTest, CurvesHaveTheirShape) {
    struct Case {
        EaseCurve curve;
        float t, expected;
    } cases[] = {
        {EaseCurve::Linear, 0.25f, 0.25f},  {EaseCurve::InQuad, 0.5f, 0.25f},
        {EaseCurve::OutQuad, 0.5f, 0.75f},  {EaseCurve::InOutQuad, 0.5f, 0.5f},
        {EaseCurve::InCubic, 0.5f, 0.125f}, {EaseCurve::OutCubic, 0.5f, 0.875f},
        {EaseCurve::InOutSine, 0.5f, 0.5f}, {EaseCurve::OutBounce, 1 / 2.75f, 1.0f},
    };
    // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and OutCubic is 1 - 0.125 = 0.875. OutBounce first
    // touches 1 at 1 / 2.75, well before its end.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.curve)));
        EXPECT_NEAR(Ease(c.curve, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, BackCurvesOvershootAndFlashBlinksToTheEnd) {
    float outMax = 0, inMin = 0;
    // Samples 0.01 to 0.99; the two ends are left out because they are exactly 0 and 1.
    for (int i = 1; i < 100; ++i) {
        float t = static_cast<float>(i) / 100;
        outMax = std::max(outMax, Ease(EaseCurve::OutBack, t));
        inMin = std::min(inMin, Ease(EaseCurve::InBack, t));
    }
    EXPECT_GT(outMax, 1.05f);
    EXPECT_LT(inMin, -0.05f);
    EXPECT_NEAR(Ease(EaseCurve::Flash, 0.25f), 1.0f, 1e-5f);
    // Flash has already been at 1 a quarter of the way in and is back at one half here, so it does
    // not rise steadily.
    EXPECT_NEAR(Ease(EaseCurve::Flash, 0.5f), 0.5f, 1e-5f);
}
