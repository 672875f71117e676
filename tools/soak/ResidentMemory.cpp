/*
 * Measures the process's own memory, from the kernel's page counts and from glibc's allocator
 * statistics.
 */
#include "tools/soak/ResidentMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace Vorn {

std::size_t ResidentMemory() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // statm counts pages, hence the scaling to bytes.
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

}  // namespace Vorn
