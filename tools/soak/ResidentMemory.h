#pragma once

#include <cstddef>

namespace Vorn {

// Bytes of this process held in RAM, from /proc/self/statm; 0 when it cannot be read.
std::size_t ResidentMemory();
// Bytes the allocator has handed out and not had back (glibc's mallinfo2): unlike the pages
// held, it moves by the byte, so a slow leak shows within a few races.
std::size_t HeapInUse();

}  // namespace Vorn
