#pragma once

namespace Vorn {

// Every layer's data-file names, in the order the game registers them.
void RegisterAllTypes();

}  // namespace Vorn
