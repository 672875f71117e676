#include "game/effects/MotionPreference.h"

#include "tests/game/effects/EffectsCourse.h"

#include <algorithm>

using namespace Vorn;
using Engine::Vec3;

namespace {

// Where its object is while the frame is drawn: after the hooks of components added before it.
class DrawnPosition : public Engine::Component {
public:
    std::vector<Vec3> seen;
    void OnAfterFrame() override { seen.push_back(transform().localPosition()); }
};

class ReduceMotionTest : public EffectsCourse, public ::testing::WithParamInterface<bool> {};

TEST_P(ReduceMotionTest, KnockOversAndPickupsMoveThingsOnlyWhileMotionIsNotReduced) {
    const bool reduced = GetParam();
    Data().SetReduceMotion(reduced);
    EXPECT_EQ(MotionPreference::Reduced(), reduced);
    Race();
    auto* drawn = camera->AddComponent<DrawnPosition>();
    const Vec3 rest = camera->transform().localPosition();

    Bump();
    ASSERT_TRUE(bot->IsFallen());
    EXPECT_EQ(bot->GetComponent<SquashStretch>()->IsSquashing(), !reduced);
    Seconds(0.5f);
    const bool shaken = std::any_of(drawn->seen.begin(), drawn->seen.end(), [&](Vec3 p) { return p != rest; });
    EXPECT_EQ(shaken, !reduced);
    EXPECT_EQ(camera->transform().localPosition(), rest) << "between frames the camera is where its follow left it";
    EXPECT_FALSE(camera->GetComponent<CameraShake>()->IsShaking());

    const Vec3 at = player->transform().position() + Vec3(0, 0, 2);
    LooseBlock(player->CollectableBlockType(), at);
    MoveTo(*player, at);
    ASSERT_EQ(player->Inventory()->blocksCount(), 1);
    EXPECT_EQ(player->GetComponent<StackPop>()->IsPopping(), !reduced);
}

INSTANTIATE_TEST_SUITE_P(Switch, ReduceMotionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Reduced" : "Full"; });

}  // namespace
