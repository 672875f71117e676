/*
 * Covers the vector helpers that pick, remove and shuffle elements. The removing helpers return
 * the element and shorten the caller's list, so the calls in one test build on each other. Random
 * results are checked without a seed, through properties that hold for any draw.
 */
#include "framework/util/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Zarvik;

TEST(ListExtensionsTest, EmptyListsFailWithListIsEmpty) {
    std::vector<int> empty;
    std::function<void()> calls[] = {
        [&] { ListExtensions::GetRandom(empty); },
        [&] { ListExtensions::GetFirstAndRemove(empty); },
        [&] { ListExtensions::GetLastAndRemove(empty); },
        [&] { ListExtensions::GetRandomAndRemove(empty); },
    };
    for (auto& call : calls) {
        try {
            call();
            // Reached only if the call returns normally; an exception of another type escapes the
            // handler and fails the test as well.
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "List is empty");
        }
    }
}

TEST(ListExtensionsTest, TakesElementsOut) {
    std::vector<std::string> list{"a", "b", "c", "d"};
    // The list shrinks from a b c d to a c d, then c d, then c.
    EXPECT_EQ(ListExtensions::GetAndRemove(list, 1), "b");
    EXPECT_EQ(ListExtensions::GetFirstAndRemove(list), "a");
    EXPECT_EQ(ListExtensions::GetLastAndRemove(list), "d");
    EXPECT_EQ(list, std::vector<std::string>{"c"});
    // With one element left the random pick has a single outcome.
    EXPECT_EQ(ListExtensions::GetRandomAndRemove(list), "c");
    EXPECT_TRUE(list.empty());
}

TEST(ListExtensionsTest, ShuffleKeepsEveryElement) {
    std::vector<int> empty, one{42}, many{1, 2, 3, 4, 5, 6, 7, 8};
    ListExtensions::Shuffle(empty);
    ListExtensions::Shuffle(one);
    ListExtensions::Shuffle(many);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{42});
    // Sorting undoes the unknown order, so a lost or doubled element still shows.
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}
