#pragma once

#include "framework/scenes/BaseSceneLoadCondition.h"

#include <string>

namespace Zarvik {

// Chooses a level scene of a cycle by a level number: the scene named sceneNameStartsWith
// followed by offset + (currentLevelInLevelManager % totalLevelsCount), the remainder taking
// the level's sign ("Level_" and level 12 of 10 give "Level_2").
class FirstSceneLoadExampleCondition : public BaseSceneLoadCondition {
public:
    int currentLevelInLevelManager = 0;
    std::string sceneNameStartsWith = "Level_";
    int offset = 0;
    int totalLevelsCount = 10;

    // The name the fields make, whether or not a scene has it.
    std::string GetSceneNameText() const;
    // Throws std::invalid_argument when that name is not a SceneName, or totalLevelsCount is 0.
    SceneName GetSceneName() override;

    void Serialize(Engine::Archive& a) override;
};

}  // namespace Zarvik
