/*
 * Picks a scene from a level number: GetSceneNameText builds the text, and GetSceneName accepts it
 * only if ParseSceneName knows it.
 */
#include "framework/scenes/FirstSceneLoadExampleCondition.h"

#include "engine/core/Archive.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Zarvik {

std::string FirstSceneLoadExampleCondition::GetSceneNameText() const {
    // Checked before the %, as a zero divisor is undefined behaviour.
    if (totalLevelsCount == 0) throw std::invalid_argument("FirstSceneLoadExampleCondition: totalLevelsCount is 0");
    // Widened: INT_MIN % -1 and offset + remainder overflow an int.
    long long number = static_cast<long long>(offset) +
                       static_cast<long long>(currentLevelInLevelManager) % static_cast<long long>(totalLevelsCount);
    // With offset 1 and 10 levels, level 23 gives 1 + 3, so "Level_4"; level -3 gives 1 - 3, so
    // "Level_-2".
    return fmt::format("{}{}", sceneNameStartsWith, number);
}

SceneName FirstSceneLoadExampleCondition::GetSceneName() {
    std::string name = GetSceneNameText();
    if (auto parsed = ParseSceneName(name)) return *parsed;
    throw std::invalid_argument("'" + name + "' is not a SceneName value");
}

void FirstSceneLoadExampleCondition::Serialize(Engine::Archive& a) {
    a("currentLevelInLevelManager", currentLevelInLevelManager)("sceneNameStartsWith", sceneNameStartsWith);
    a("offset", offset)("totalLevelsCount", totalLevelsCount);
}

}  // namespace Zarvik
