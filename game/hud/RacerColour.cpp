#include "game/hud/RacerColour.h"

#include "engine/graphics/Material.h"
#include "game/blocks/Block.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelSettings.h"

namespace Vorn {

std::string_view RacerColour::Name(BlockType type) {
    switch (type) {
        case BlockType::Diamond: return "cyan";
        case BlockType::Gold: return "yellow";
        case BlockType::Emerald: return "green";
        case BlockType::RedStone: return "red";
        case BlockType::Default: break;
    }
    return "grey";
}

Engine::Color RacerColour::Of(BlockType type) {
    const LevelManager* level = LevelManager::Instance();
    const LevelSettings* settings = level ? level->LevelSettings() : nullptr;
    if (auto armour = settings ? settings->GetMaterialByType(type) : nullptr) return armour->color;
    return Block::GetColorByType(type);
}

}  // namespace Vorn
