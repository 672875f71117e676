#pragma once

namespace Zarvik {

// Data-file names of the haptics components and the start-up factory of TapticManager.
// Call once at start-up, before any scene loads.
void RegisterHapticsTypes();

}  // namespace Zarvik
