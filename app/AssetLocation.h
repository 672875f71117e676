#pragma once

#include <string>

namespace Vorn {

// The asset folder a run without --assets loads: the one installed with the executable
// (found from the executable's own path, so any working folder will do), else
// `sourceTreeAssets`, the folder of the source tree the build was made from.
std::string DefaultAssetFolder(const std::string& sourceTreeAssets);

}  // namespace Vorn
