#pragma once

namespace Vorn {
// Data-file names of the hit and pickup effects.
void RegisterEffectsTypes();
}  // namespace Vorn
