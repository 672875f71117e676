/*
 * Passes each frame hook on to the player, if one is set.
 */
#include "app/ReplayPilot.h"

#include "app/ReplayPlayer.h"

namespace Vorn {

void ReplayPilot::OnFrame() {
    if (player) player->PilotFrame(world());
}

}  // namespace Vorn
