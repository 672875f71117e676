#include "game/effects/SquashStretch.h"

#include "tests/game/effects/EffectsCourse.h"

#include <glm/gtc/quaternion.hpp>

using namespace Vorn;
using Engine::Vec3;

namespace {

TEST(SquashStretchCurveTest, FlatAtTheBlowStretchedOnTheWayBackAtRestAtTheEnd) {
    const float depth = 0.45f;
    struct Case {
        float progress, low, high;
    };
    const Case cases[] = {{-1, 0.55f, 0.55f}, {0, 0.55f, 0.55f}, {0.4f, 1.01f, 1.45f}, {1, 1, 1}, {2, 1, 1}};
    for (Case c : cases) {
        const float h = SquashStretch::Height(c.progress, depth);
        EXPECT_GE(h, c.low - 1e-5f) << "at " << c.progress;
        EXPECT_LE(h, c.high + 1e-5f) << "at " << c.progress;
    }
    for (int axis = 0; axis < 3; ++axis)
        for (float h : {0.55f, 1.3f}) {
            const Vec3 f = SquashStretch::Factors(h, axis);
            EXPECT_FLOAT_EQ(f[axis], h);
            EXPECT_NEAR(f.x * f.y * f.z, 1, 1e-5f) << "the volume holds";
        }
}

struct Pose {
    const char* name;
    float pitch;  // of the model about its x axis, degrees
    int flattened;
};

class SquashStretchTest : public EffectsCourse, public ::testing::WithParamInterface<Pose> {};

// The fallen pose lies the model on its front: it flattens along whichever axis points up.
TEST_P(SquashStretchTest, TheFallenRacersModelFlattensUpwardsAndItsBodyKeepsItsShape) {
    const Pose pose = GetParam();
    Race();
    Engine::Transform& model = bot->GetComponent<SquashStretch>()->model->transform();
    model.SetLocalRotation(glm::angleAxis(glm::radians(pose.pitch), Vec3(1, 0, 0)));
    const auto* body = bot->GetComponent<Engine::CapsuleCollider>();
    Bump();
    ASSERT_TRUE(bot->IsFallen());
    const Vec3 scale = model.localScale();
    for (int axis = 0; axis < 3; ++axis)
        if (axis == pose.flattened)
            EXPECT_LT(scale[axis], 1) << "axis " << axis;
        else
            EXPECT_GT(scale[axis], 1) << "axis " << axis;
    EXPECT_EQ(bot->transform().localScale(), Vec3(1));
    EXPECT_FLOAT_EQ(body->radius, 0.4f);
    EXPECT_FLOAT_EQ(body->height, 1.8f);
    Seconds(1);
    EXPECT_EQ(model.localScale(), Vec3(1)) << "back at rest";
}

INSTANTIATE_TEST_SUITE_P(Poses, SquashStretchTest,
                         ::testing::Values(Pose{"Standing", 0, 1}, Pose{"LyingOnItsFront", -85, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
