#pragma once

#include "engine/core/Math.h"
#include "game/race/BlockType.h"

#include <string_view>

namespace Vorn {

// A racer colour as the player sees it: the word for it and the armour's colour.
class RacerColour {
public:
    static std::string_view Name(BlockType type);
    // The armour colour the level deals for `type`, or the block's own colour without one.
    static Engine::Color Of(BlockType type);
};

}  // namespace Vorn
