#pragma once

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Vorn {

// Checks level templates before anyone races them: the island chain, spawners, where each
// bridge ends, gates, racers, the fall-out volume, kerbs closing every island edge and bridge
// side but where a bridge meets an island, a walkable way from every start to the finish, and
// the level's theme (its fields, and no neighbouring level in the same one). The nav mesh is
// built from the walkable colliders, where a bridge's ramp stands for its steps once built.
// Each problem reads "<level>: <what is wrong>".
class LevelValidator {
public:
    // Every template the folder's LevelSettings lists, each in a fresh world of its own.
    static std::vector<std::string> ValidateListedLevels(const std::string& assetRoot);
    // What a game needs before it starts, quickly: the folder's LevelSettings loads (its own
    // checks included) and every level it lists has a racer with a Player component. ""
    // when so, else the file, the place and what was expected. Bots-only courses (benches)
    // are valid settings, but not a game.
    static std::string CheckPlayable(Engine::World& world);
    // Instantiates `levelTemplate` into `world`, which should hold nothing else walkable.
    static std::vector<std::string> Validate(Engine::World& world, const Engine::GameObject& levelTemplate);
};

}  // namespace Vorn
