#pragma once

namespace Vorn {

// Teaches the asset folder to read the sounds and sprites that data files name, so a
// missing or broken one stops the start with its name instead of failing quietly mid-race.
void RegisterAssetFileChecks();

}  // namespace Vorn
