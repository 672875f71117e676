#pragma once

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Vorn {

// Checks level templates before anyone races them: the island chain, spawners, where each
// bridge ends, gates, racers, the fall-out volume, and a walkable way from every start to
// the finish. The nav mesh is built from the walkable colliders, where a bridge's ramp
// stands for its steps once built. Each problem reads "<level>: <what is wrong>".
class LevelValidator {
public:
    // Every template the folder's LevelSettings lists, each in a fresh world of its own.
    static std::vector<std::string> ValidateListedLevels(const std::string& assetRoot);
    // Instantiates `levelTemplate` into `world`, which should hold nothing else walkable.
    static std::vector<std::string> Validate(Engine::World& world, const Engine::GameObject& levelTemplate);
};

}  // namespace Vorn
