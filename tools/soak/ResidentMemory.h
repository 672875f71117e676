#pragma once

#include <cstddef>

namespace Vorn {

// Bytes of this process held in RAM, from /proc/self/statm; 0 when it cannot be read.
std::size_t ResidentMemory();

}  // namespace Vorn
