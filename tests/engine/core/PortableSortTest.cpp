// The executable's own qsort: equal elements keep the order they came in, whatever their
// size, as a stable sort leaves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

namespace {

struct Case {
    std::size_t count;
    std::size_t size;  // bytes per element: a key, its place in the input, then filler
};

int ByKey(const void* a, const void* b) {
    std::int32_t x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x < y ? -1 : x > y ? 1 : 0;
}

TEST(PortableSortTest, SortsByKeyAndKeepsTiesInTheirOrder) {
    const Case cases[] = {{0, 8}, {1, 8}, {2, 8}, {3, 12}, {17, 12}, {1000, 8}, {1000, 12}, {257, 300}};
    std::mt19937 draw(7);
    for (const Case& c : cases) {
        std::vector<unsigned char> elements(c.count * c.size);
        std::vector<std::int32_t> keys(c.count);
        for (std::size_t i = 0; i < c.count; ++i) {
            keys[i] = static_cast<std::int32_t>(draw() % 5);  // few keys: many ties
            unsigned char* e = elements.data() + i * c.size;
            const auto place = static_cast<std::uint32_t>(i);
            std::memcpy(e, &keys[i], 4);
            std::memcpy(e + 4, &place, 4);
            for (std::size_t k = 8; k < c.size; ++k) e[k] = static_cast<unsigned char>(i + k);
        }
        std::vector<std::size_t> expected(c.count);
        std::iota(expected.begin(), expected.end(), std::size_t{0});
        std::stable_sort(expected.begin(), expected.end(),
                         [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });

        std::qsort(elements.data(), c.count, c.size, ByKey);

        for (std::size_t i = 0; i < c.count; ++i) {
            const unsigned char* e = elements.data() + i * c.size;
            std::uint32_t place;
            std::memcpy(&place, e + 4, 4);
            ASSERT_EQ(place, expected[i]) << c.count << " elements of " << c.size << " bytes, position " << i;
            for (std::size_t k = 8; k < c.size; ++k)
                ASSERT_EQ(e[k], static_cast<unsigned char>(place + k)) << "element " << place << " arrived torn";
        }
    }
}

}  // namespace
