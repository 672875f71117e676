#pragma once

namespace Orvel {

// Data-file names of the integration's components. Call once at start-up.
void RegisterIntegrationTypes();

}  // namespace Orvel
