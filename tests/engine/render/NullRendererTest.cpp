/*
 * Checks that the renderer without a window still gives out usable mesh and sprite ids, reads real
 * image sizes and reports failure where it has nothing to give.
 */
#include "engine/render/NullRenderer.h"

#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <vector>

namespace Engine {
namespace {

TEST(NullRendererTest, HandsOutMeshIdsAfterTheBuiltins) {
    NullRenderer renderer;
    const MeshId first = renderer.CreateMesh(MeshBuilder::Box({1, 2, 3}));
    // The same box again still gets a new id; equal meshes are not merged.
    const MeshId second = renderer.CreateMesh(MeshBuilder::Box({1, 2, 3}));
    EXPECT_EQ(first, BuiltinMesh::Count);
    EXPECT_NE(first, second);
}

TEST(NullRendererTest, ReadsSpriteSizesAndRefusesMissingFiles) {
    const std::filesystem::path dir = std::filesystem::path(VORN_BINARY_DIR) / "test-data" / "render";
    // The PNG writer does not create folders, so this has to come first.
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "sprite.png").string();
    std::vector<unsigned char> pixels(7 * 3 * 4, 200);
    // The last argument is the row stride in bytes, 7 * 4 = 28. Unequal sides would expose a
    // swapped width and height.
    ASSERT_TRUE(stbi_write_png(path.c_str(), 7, 3, 4, pixels.data(), 7 * 4));

    NullRenderer renderer;
    const SpriteId sprite = renderer.LoadSprite(path);
    EXPECT_NE(sprite, 0u);
    EXPECT_EQ(renderer.SpriteSize(sprite), glm::ivec2(7, 3));
    EXPECT_EQ(renderer.LoadSprite((dir / "missing.png").string()), 0u);
    EXPECT_EQ(renderer.SpriteSize(0), glm::ivec2(0));
    EXPECT_FALSE(renderer.Screenshot((dir / "none.png").string()));
}

}  // namespace
}  // namespace Engine
