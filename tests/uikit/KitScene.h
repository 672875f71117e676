#pragma once

#include "engine/core/AssetDatabase.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RegisterUiTypes.h"
#include "framework/pools/RegisterPoolTypes.h"
#include "tests/engine/ui/UiFixture.h"
#include "uikit/RegisterUikitTypes.h"

#include <filesystem>
#include <fstream>
#include <string>

// Builds the kit's components from a scene file, as the game does, under one canvas of
// 720 × 1280 units (origin at its centre, y up).
struct KitScene : UiFixture {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("vorn-uikit-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));

    KitScene() {
        Engine::RegisterUiTypes();
        Trevane::RegisterUikitTypes();
        Zarvik::RegisterPoolTypes();
        std::filesystem::create_directories(root / "scenes");
        world.Assets().SetRoot(root.string());
        // A system first made inside a frame phase would grow the list the world is walking.
        world.GetSystem<Engine::TweenSystem>();
    }
    ~KitScene() override { std::filesystem::remove_all(root); }

    // `children` are the canvas's children, as JSON objects separated by commas.
    void Load(const std::string& children) {
        std::ofstream(root / "scenes" / "Kit.json")
            << R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
                 "children": [)" +
                   children + "]}]}";
        auto load = world.LoadScene("Kit");
        ASSERT_TRUE(load.Ok()) << load.Error();
        ASSERT_EQ(world.LastSceneError(), "");
    }
    // By path under the canvas, active or not.
    Engine::GameObject* Find(const char* path) {
        Engine::Transform* t = world.FindObject("Canvas")->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    template <class T> T* Get(const char* path) {
        Engine::GameObject* o = Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
};
