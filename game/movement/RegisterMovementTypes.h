#pragma once

namespace Vorn {
// Data-file names of the movers, the camera controller and the racers' animator.
void RegisterMovementTypes();
}  // namespace Vorn
