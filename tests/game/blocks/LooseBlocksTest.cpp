#include "game/blocks/LooseBlocks.h"

#include "tests/game/support/Course.h"

using namespace Vorn;
using Engine::Vec3;

// Lying blocks have no bodies; a racer finds them through the grid, so the grid must find
// exactly the blocks its pickup volume touches, also across cells and below zero.
TEST_F(Course, LooseBlocksFindWhatAPickupVolumeTouches) {
    struct Case {
        const char* name;
        Vec3 block, volume;
        bool touches;
    } cases[] = {
        {"beside, within the radius", {0, 0, 0}, {0.45f, 0, 0}, true},
        {"beside, just out of reach", {0, 0, 0}, {0.55f, 0, 0}, false},
        {"across a cell corner", {1.9f, 0, 1.9f}, {2.3f, 0, 2.3f}, true},
        {"across zero", {-0.1f, 0, -0.1f}, {0.3f, 0, 0.3f}, true},
        {"far off", {0, 0, 0}, {3, 0, 0}, false},
        {"overhead", {0, 0, 0}, {0, 2.5f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Block* block = LooseBlock(BlockType::Gold, c.block);
        Engine::GameObject* racer = world.CreateObject("Racer");
        racer->transform().SetPosition(c.volume + Vec3(0, 0.7f, 0));  // standing on the ground
        auto* volume = racer->AddComponent<Engine::CapsuleCollider>();
        volume->radius = 0.3f;
        volume->isTrigger = true;
        Seconds(0.6f);  // the block has popped in to its full size
        std::vector<Block*> found = LooseBlocks::Of(world).Touching(*volume);
        EXPECT_EQ(found.size(), c.touches ? 1u : 0u);
        world.DestroyImmediate(racer);
        world.DestroyImmediate(&block->gameObject());
    }
}
