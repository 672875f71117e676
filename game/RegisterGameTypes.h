#pragma once

namespace Vorn {

// Names every game component and record for data files (bots and movement included).
void RegisterGameTypes();

}  // namespace Vorn
