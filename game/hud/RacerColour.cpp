#include "game/hud/RacerColour.h"

#include "engine/graphics/Material.h"
#include "game/blocks/Block.h"
#include "game/race/RaceContext.h"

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
    const RaceContext* race = RaceContext::Current();
    if (auto armour = race ? race->ArmourOf(type) : std::nullopt; armour && *armour) return (*armour)->color;
    return Block::GetColorByType(type);
}

}  // namespace Vorn
