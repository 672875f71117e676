#pragma once

namespace Zarvik {

// Data-file names of Pool and PoolsManager. Call once at start-up, before any scene loads.
void RegisterPoolTypes();

}  // namespace Zarvik
