#pragma once

#include "engine/core/Object.h"
#include "engine/core/Resource.h"
#include "game/race/BlockType.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Material;
}  // namespace Engine

namespace Vorn {

// The level designer's record: level templates, rewards, bot nicknames, armour materials.
class LevelSettings : public Engine::Resource {
public:
    std::vector<std::string> nicknames;
    int minWinMoneyCount = 1000;
    int maxWinMoneyCount = 1200;  // excluded
    int loseMoneyCount = 80;
    std::vector<Engine::Ref<Engine::GameObject>> levels;  // templates
    std::shared_ptr<Engine::Material> diamondArmorM, goldArmorM, emeraldArmorM, redStoneArmorM;

    void Serialize(Engine::Archive& a) override;

    const std::vector<std::string>& Nicknames() const { return nicknames; }
    int LoseMoneyCount() const { return loseMoneyCount; }
    const std::vector<Engine::Ref<Engine::GameObject>>& Levels() const { return levels; }
    // A new draw in [minWinMoneyCount, maxWinMoneyCount) on every call.
    int RandomWinMoneyCount() const;
    std::shared_ptr<Engine::Material> GetMaterialByType(BlockType type) const;
};

}  // namespace Vorn
