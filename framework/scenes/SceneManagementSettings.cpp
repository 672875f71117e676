/*
 * Reads and writes the scene settings, carrying firstSceneToLoad through a local string so that
 * the file holds a name, not a number.
 */
#include "framework/scenes/SceneManagementSettings.h"

namespace Zarvik {

void SceneManagementSettings::Serialize(Engine::Archive& a) {
    a("firstSceneConditionEnabled", firstSceneConditionEnabled)("firstSceneLoadCondition", firstSceneLoadCondition);
    std::string first = SceneNameToString(firstSceneToLoad);
    a("firstSceneToLoad", first);
    // Skipped when writing or after an earlier failure; an unknown name leaves firstSceneToLoad as
    // it was.
    if (a.Reading() && !a.Failed()) {
        if (auto parsed = ParseSceneName(first))
            firstSceneToLoad = *parsed;
        else
            a.Fail(a.Path() + "/firstSceneToLoad", "a scene name (InitScene, Level), not '" + first + "'");
    }
    a("sceneEnums", sceneEnums)("sceneNames", sceneNames);
}

}  // namespace Zarvik
