#include "game/level/LevelSettings.h"

#include "engine/core/Archive.h"
#include "engine/core/Random.h"
#include "engine/graphics/Material.h"

namespace Vorn {

void LevelSettings::Serialize(Engine::Archive& a) {
    a("nicknames", nicknames)("minWinMoneyCount", minWinMoneyCount)("maxWinMoneyCount", maxWinMoneyCount);
    a("loseMoneyCount", loseMoneyCount)("levels", levels);
    a("diamondArmorM", diamondArmorM)("goldArmorM", goldArmorM)("emeraldArmorM", emeraldArmorM);
    a("redStoneArmorM", redStoneArmorM);
}

int LevelSettings::RandomWinMoneyCount() const { return Engine::Random::Range(minWinMoneyCount, maxWinMoneyCount); }

std::shared_ptr<Engine::Material> LevelSettings::GetMaterialByType(BlockType type) const {
    switch (type) {
        case BlockType::RedStone: return redStoneArmorM;
        case BlockType::Emerald: return emeraldArmorM;
        case BlockType::Gold: return goldArmorM;
        default: return diamondArmorM;
    }
}

}  // namespace Vorn
