#include "game/level/CourseTheme.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RegisterGraphicsTypes.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/SeaSurface.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/RegisterGameTypes.h"
#include "game/level/LevelTheme.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using namespace Vorn;

namespace {

struct CourseThemeTest : ::testing::Test {
    World world{VORN_SOURCE_DIR "/assets"};

    static void SetUpTestSuite() {
        RegisterPhysicsTypes();
        RegisterNavTypes();
        RegisterGraphicsTypes();
        RegisterGameTypes();
    }
    GameObject* Load(const std::string& level) {
        auto source = world.Assets().LoadTemplate(level);
        EXPECT_TRUE(source) << source.Error();
        return source ? world.Instantiate(*source.Value(), Vec3(0), QuatIdentity(), nullptr) : nullptr;
    }
    static const Material& Drawn(GameObject& level, const char* path) {
        return *level.transform().Find(path)->gameObject().GetComponent<MeshRenderer>()->sharedMaterial;
    }
    Color PaintOf(const LevelTheme& theme, const char* material) {
        auto shared = world.Assets().Get<Material>(material);
        auto it = std::find_if(theme.palette.begin(), theme.palette.end(),
                               [&](const LevelTheme::Paint& p) { return p.material == shared; });
        EXPECT_NE(it, theme.palette.end()) << material;
        return it == theme.palette.end() ? Color{} : it->color;
    }
};

// Two levels one after the other, as a run plays them: each wears its own colours and sky, and
// what one painted never shows on the next, nor on the materials the levels share.
TEST_F(CourseThemeTest, EachLevelWearsItsOwnThemeAndLeavesTheSharedMaterialsAlone) {
    auto dusk = world.Assets().Get<LevelTheme>("themes/Dusk");
    auto frost = world.Assets().Get<LevelTheme>("themes/Frost");
    ASSERT_TRUE(dusk && frost);
    const Color plainGrass = world.Assets().Get<Material>("materials/Grass")->color;
    auto gateMaterial = [&](GameObject& level) { return &Drawn(level, "Island0/Gate0/Panel"); };

    GameObject* level3 = Load("levels/Level3");
    ASSERT_TRUE(level3);
    EXPECT_EQ(Drawn(*level3, "Island0/Ground/Grass").color, PaintOf(*dusk, "materials/Grass"));
    EXPECT_EQ(Drawn(*level3, "Island1/Bridge0/Step03/Tread").color, PaintOf(*dusk, "materials/Stair"));
    EXPECT_EQ(Drawn(*level3, "Island1/Rails/West/Mesh").color, PaintOf(*dusk, "materials/Kerb"));
    EXPECT_EQ(Drawn(*level3, "Finish/Banner").color, PaintOf(*dusk, "materials/Banner"));
    const auto seas = level3->GetComponentsInChildren<SeaSurface>(true);
    ASSERT_EQ(seas.size(), 1u);
    EXPECT_EQ(seas[0]->sharedMaterial->color, PaintOf(*dusk, "materials/scenery/Water"));
    const Material* gate = gateMaterial(*level3);
    EXPECT_TRUE(gate == world.Assets().Get<Material>("materials/GatePlus").get() ||
                gate == world.Assets().Get<Material>("materials/GateMinus").get())
        << "a material outside the palette is drawn as it is";
    RenderSystem& render = world.GetSystem<RenderSystem>();
    ASSERT_TRUE(render.Sky());
    EXPECT_EQ(render.Sky()->horizon, dusk->skyHorizon);
    EXPECT_EQ(render.Sky()->fogEnd, dusk->fogEnd);

    world.DestroyImmediate(level3);
    EXPECT_FALSE(render.Sky()) << "the camera's own sky once the level is gone";
    EXPECT_EQ(world.Assets().Get<Material>("materials/Grass")->color, plainGrass);

    GameObject* level4 = Load("levels/Level4");
    ASSERT_TRUE(level4);
    EXPECT_EQ(Drawn(*level4, "Island0/Ground/Grass").color, PaintOf(*frost, "materials/Grass"));
    ASSERT_TRUE(render.Sky());
    EXPECT_EQ(render.Sky()->top, frost->skyTop);
}

}  // namespace
