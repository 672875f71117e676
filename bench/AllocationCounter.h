#pragma once

// Counts heap allocations made by the whole benchmark program, so a benchmark can report
// how many happen per iteration. Include in exactly one source file of a benchmark.

// The replacement pair below is malloc/free on purpose; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_allocations{0};

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// Heap allocations per iteration of the timed loop, measured around it.
class AllocationsPerIteration {
public:
    AllocationsPerIteration() : _start(g_allocations.load()) {}
    double Per(long iterations) const {
        return iterations ? static_cast<double>(g_allocations.load() - _start) / static_cast<double>(iterations) : 0;
    }

private:
    long _start;
};
