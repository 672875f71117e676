#include "game/race/StepPitch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(StepPitchTest, ASemitonePerStepUpToTheTopThenLevel) {
    const float semitone = std::exp2(1.0f / 12);
    struct Case {
        int step;
        float pitch;
    };
    const Case cases[] = {{-1, 1}, {0, 1}, {1, semitone}, {7, std::exp2(7.0f / 12)}, {12, 2}, {13, 2}, {40, 2}};
    for (Case c : cases) EXPECT_NEAR(Vorn::StepPitch::ForStep(c.step), c.pitch, 1e-5f) << "step " << c.step;
}

}  // namespace
