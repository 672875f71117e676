#include "engine/render/ShadowCasterCache.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

using Caster = ShadowCasterCache::Caster;

Caster At(float x, MeshId mesh = BuiltinMesh::Cube) {
    return {mesh, glm::translate(glm::mat4(1.0f), glm::vec3(x, 0, 0))};
}

// Where the changed casters stand along x, in order.
std::vector<float> Xs(const std::vector<Caster>& casters) {
    std::vector<float> xs;
    for (const Caster& caster : casters) xs.push_back(caster.model[3].x);
    std::sort(xs.begin(), xs.end());
    return xs;
}

// The box reaches from -10 to 10 on x, so the casters placed at x from 0 to 8 lie inside it.
const glm::mat4 kLight = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, -10.0f, 10.0f);

// Four blocks stand still while a racer moves a little every frame.
class ShadowCasterCacheTest : public testing::Test {
protected:
    // The racer stays last, at index 4; the expected index lists depend on this order.
    std::vector<Caster> Frame(float racerX) const {
        return {At(0), At(1), At(2), At(3), At(racerX, BuiltinMesh::Capsule)};
    }
    ShadowCasterCache cache;
};

TEST_F(ShadowCasterCacheTest, KeepsTheStillLayerWhileOnlyTheRacerMoves) {
    EXPECT_TRUE(cache.Update(Frame(5.0f), kLight)) << "the first frame draws a layer";
    EXPECT_TRUE(cache.WholeLayer());
    EXPECT_TRUE(cache.StillCasters().empty()) << "nothing has stood still yet";
    EXPECT_EQ(cache.MovingCasters().size(), 5u);

    EXPECT_TRUE(cache.Update(Frame(5.1f), kLight)) << "the four blocks stood still: a layer of them";
    EXPECT_TRUE(cache.WholeLayer()) << "there was no layer before";
    EXPECT_EQ(cache.StillCasters(), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(cache.MovingCasters(), (std::vector<std::uint32_t>{4}));

    for (float x : {5.2f, 5.3f, 5.4f}) {
        EXPECT_FALSE(cache.Update(Frame(x), kLight));
        EXPECT_EQ(cache.MovingCasters(), (std::vector<std::uint32_t>{4}));
    }
}

TEST_F(ShadowCasterCacheTest, DrawsTheLayerAgainWhenItsCastersOrTheLightChange) {
    cache.Update(Frame(5.0f), kLight);
    cache.Update(Frame(5.1f), kLight);

    std::vector<Caster> pickedUp = Frame(5.2f);
    pickedUp[1] = At(1.5f);  // a block of the layer moved
    EXPECT_TRUE(cache.Update(pickedUp, kLight));
    EXPECT_EQ(cache.StillCasters(), (std::vector<std::uint32_t>{0, 2, 3}));
    EXPECT_EQ(cache.MovingCasters(), (std::vector<std::uint32_t>{1, 4}));
    // Only where the block stood must the layer be drawn again.
    EXPECT_FALSE(cache.WholeLayer());
    EXPECT_EQ(Xs(cache.Changed()), (std::vector<float>{1}));

    std::vector<Caster> gone = Frame(5.3f);
    gone.erase(gone.begin() + 2);  // a block of the layer went
    EXPECT_TRUE(cache.Update(gone, kLight));
    EXPECT_FALSE(cache.WholeLayer());
    EXPECT_EQ(Xs(cache.Changed()), (std::vector<float>{2}));

    EXPECT_TRUE(cache.Update(gone, glm::translate(kLight, glm::vec3(1, 0, 0)))) << "the light moved";
    EXPECT_TRUE(cache.WholeLayer());
}

TEST_F(ShadowCasterCacheTest, NewCastersAreDrawnOverTheLayerUntilManyStandStill) {
    cache.Update(Frame(5.0f), kLight);
    cache.Update(Frame(5.1f), kLight);
    std::vector<Caster> placed = Frame(5.2f);
    placed.push_back(At(7));  // a block placed on a bridge
    EXPECT_FALSE(cache.Update(placed, kLight));
    EXPECT_EQ(cache.MovingCasters(), (std::vector<std::uint32_t>{4, 5}));

    placed.push_back(At(8));
    placed[4] = At(5.3f, BuiltinMesh::Capsule);
    EXPECT_FALSE(cache.Update(placed, kLight)) << "one settled caster of seven";
    placed[4] = At(5.4f, BuiltinMesh::Capsule);
    EXPECT_TRUE(cache.Update(placed, kLight)) << "two settled casters of seven";
    EXPECT_EQ(cache.MovingCasters(), (std::vector<std::uint32_t>{4}));
    EXPECT_FALSE(cache.WholeLayer()) << "they joined the layer where they stand";
    EXPECT_EQ(Xs(cache.Changed()), (std::vector<float>{7, 8}));
}

}  // namespace
}  // namespace Engine
