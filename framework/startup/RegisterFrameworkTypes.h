#pragma once

namespace Zarvik {

// Data-file names of the framework's components and records, and the factories of its
// services. Call once at start-up, before any scene loads.
void RegisterFrameworkTypes();

}  // namespace Zarvik
