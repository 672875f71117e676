#pragma once

#include "engine/core/Archive.h"
#include "engine/core/Object.h"
#include "framework/scenes/BaseSceneLoadCondition.h"
#include "framework/scenes/SceneName.h"

#include <string>
#include <vector>

namespace Zarvik {

struct SceneManagementSettings {
    bool firstSceneConditionEnabled = false;
    Engine::Ref<BaseSceneLoadCondition> firstSceneLoadCondition;
    SceneName firstSceneToLoad = SceneName::InitScene;
    // Editor bookkeeping; the running program does not read them.
    std::vector<std::string> sceneEnums;
    std::vector<std::string> sceneNames;

    // firstSceneToLoad is written as the scene's name ("Level").
    void Serialize(Engine::Archive& a);
};

}  // namespace Zarvik
