#pragma once

namespace Vorn {

// World units per second at full stick: the player's template's speed, and the default of
// both movers, so a mover placed without a speed runs like the player.
inline constexpr float kDefaultMoveSpeed = 5;

}  // namespace Vorn
