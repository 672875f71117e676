// The C library's qsort, as a merge sort that keeps equal elements in their order. The
// navigation mesh's builders sort with it where elements tie (polygons whose bounds start on
// the same cell), and C libraries order ties each their own way: the desktop's merges, the
// browser's does not, so the two built other meshes from one course. A merge keeps the
// desktop's meshes as they were. Being the executable's own definition, it also serves the
// shared libraries it loads (engine/core's CMakeLists makes the linker keep it).
// No <cstdlib> here: C libraries declare qsort differently (noexcept or not), and this
// definition must be the only declaration the file sees.
#include <cstddef>
#include <cstring>
#include <new>

namespace {

using Compare = int (*)(const void*, const void*);

// Sorts the n elements at `base` with `scratch` as room for as many: halves first (the
// first n / 2 before the rest), then merged, an element of the first half first on a tie.
void MergeSort(unsigned char* base, std::size_t n, std::size_t size, Compare compare, unsigned char* scratch) {
    if (n <= 1) return;
    const std::size_t n1 = n / 2;
    unsigned char* const second = base + n1 * size;
    MergeSort(base, n1, size, compare, scratch);
    MergeSort(second, n - n1, size, compare, scratch);
    unsigned char *a = base, *b = second, *out = scratch;
    unsigned char* const aEnd = second;
    unsigned char* const bEnd = base + n * size;
    while (a < aEnd && b < bEnd) {
        unsigned char*& from = compare(a, b) <= 0 ? a : b;
        std::memcpy(out, from, size);
        out += size;
        from += size;
    }
    // What is left of the second half is already in place.
    const std::size_t left = static_cast<std::size_t>(aEnd - a);
    std::memcpy(out, a, left);
    std::memcpy(base, scratch, static_cast<std::size_t>(out - scratch) + left);
}

// Without room to merge: insertion, which keeps ties in their order too.
void InsertionSort(unsigned char* base, std::size_t n, std::size_t size, Compare compare) {
    unsigned char held[256];
    for (std::size_t i = 1; i < n; ++i)
        for (std::size_t j = i; j > 0 && compare(base + (j - 1) * size, base + j * size) > 0; --j) {
            unsigned char* x = base + (j - 1) * size;
            unsigned char* y = base + j * size;
            for (std::size_t k = 0; k < size; k += sizeof held) {
                const std::size_t part = size - k < sizeof held ? size - k : sizeof held;
                std::memcpy(held, x + k, part);
                std::memcpy(x + k, y + k, part);
                std::memcpy(y + k, held, part);
            }
        }
}

}  // namespace

extern "C" void qsort(void* base, std::size_t n, std::size_t size, Compare compare) {
    if (n <= 1 || size == 0) return;
    auto* bytes = static_cast<unsigned char*>(base);
    const std::size_t total = n <= static_cast<std::size_t>(-1) / size ? n * size : 0;
    void* room = total ? ::operator new(total, std::nothrow) : nullptr;
    auto* scratch = static_cast<unsigned char*>(room);
    if (!scratch) {
        InsertionSort(bytes, n, size, compare);
        return;
    }
    MergeSort(bytes, n, size, compare, scratch);
    ::operator delete(scratch);
}
