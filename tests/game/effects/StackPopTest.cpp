#include "game/effects/StackPop.h"

#include "tests/game/effects/EffectsCourse.h"

using namespace Vorn;
using Engine::Vec3;

namespace {

struct Pose {
    Vec3 position, scale;
    bool operator==(const Pose&) const = default;
};

class StackPopTest : public EffectsCourse {
protected:
    void SetUp() override {
        EffectsCourse::SetUp();
        Race();
        Load(*player, 3);
        Seconds(1);
    }

    static Pose MeshPose(const Block& block) {
        const Engine::Transform& t = block.Mesh()->transform();
        return {t.localPosition(), t.localScale()};
    }
    std::vector<Pose> StackPoses() const {
        std::vector<Pose> poses;
        for (const auto& block : player->Inventory()->Blocks()) poses.push_back(MeshPose(*block));
        return poses;
    }

    void PickUp() {
        LooseBlock(player->CollectableBlockType(), {2, 0, 0});
        MoveTo(*player, {2, 0, 0});
    }
};

TEST_F(StackPopTest, APickupSquashesTheStacksMeshesAndTheyComeBackToRest) {
    const std::vector<Pose> rest = StackPoses();
    PickUp();
    ASSERT_TRUE(player->GetComponent<StackPop>()->IsPopping());
    const Pose top = MeshPose(*player->Inventory()->Blocks()[2]);
    EXPECT_LT(top.scale.y, rest[2].scale.y);
    EXPECT_LT(top.position.y, rest[2].position.y) << "the column squashes toward its foot";
    Seconds(1);
    std::vector<Pose> after = StackPoses();
    after.pop_back();  // the new block
    EXPECT_EQ(after, rest);
}

// A block that leaves mid-pop takes its mesh at rest: a laid step or a dropped block is drawn
// where its body is.
TEST_F(StackPopTest, BlocksLeavingMidPopLeaveAtRest) {
    const Pose rest = MeshPose(*player->Inventory()->Blocks()[0]);
    Engine::GameObject* bridge = world.CreateObject("Bridge");
    std::vector<BridgePart*> steps = Steps(bridge, {2, 0, 3}, {0, 0, 1}, 1);
    PickUp();
    ASSERT_TRUE(player->GetComponent<StackPop>()->IsPopping());
    MoveTo(*player, {2, 0, 3});
    ASSERT_NE(steps[0]->Block(), nullptr);
    EXPECT_EQ(MeshPose(*steps[0]->Block()), rest) << "laid on a step";

    std::vector<Engine::Ref<Block>> carried(player->Inventory()->Blocks().begin(), player->Inventory()->Blocks().end());
    Load(*bot, 20);
    PickUp();
    Bump();
    ASSERT_TRUE(player->IsFallen());
    for (const auto& block : carried) EXPECT_EQ(MeshPose(*block), rest) << "dropped in a fall";
}

}  // namespace
