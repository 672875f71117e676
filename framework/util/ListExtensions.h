/*
 * Picks, removes and shuffles vector elements. The removing methods choose an index and leave the
 * work to GetAndRemove, and Shuffle is built on the random one.
 */
#pragma once

#include "engine/core/Random.h"

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Zarvik {

// Random and destructive access to lists. Empty lists throw std::out_of_range("List is empty").
class ListExtensions {
public:
    // The reference points into the list and does not survive the element's removal or a
    // reallocation.
    template <class T> static T& GetRandom(std::vector<T>& list) {
        RequireItems(list);
        return list[RandomIndex(list)];
    }
    template <class T> static T GetAndRemove(std::vector<T>& list, std::size_t index) {
        // at() throws for a bad index before the list is touched. The item is moved out first
        // because erase shifts later elements over it.
        T item = std::move(list.at(index));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }
    template <class T> static T GetFirstAndRemove(std::vector<T>& list) {
        RequireItems(list);
        return GetAndRemove(list, 0);
    }
    template <class T> static T GetLastAndRemove(std::vector<T>& list) {
        // Checked before size() - 1, which would wrap round to a huge index on an empty list.
        RequireItems(list);
        return GetAndRemove(list, list.size() - 1);
    }
    template <class T> static T GetRandomAndRemove(std::vector<T>& list) {
        RequireItems(list);
        return GetAndRemove(list, RandomIndex(list));
    }
    // Deals every element, one random draw at a time, from a copy back into the list.
    template <class T> static void Shuffle(std::vector<T>& list) {
        std::vector<T> pile = std::move(list);
        // A moved-from vector has unspecified contents, so it is emptied explicitly before the
        // refill.
        list.clear();
        while (!pile.empty()) list.push_back(GetRandomAndRemove(pile));
    }

private:
    template <class T> static void RequireItems(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("List is empty");
    }
    template <class T> static std::size_t RandomIndex(const std::vector<T>& list) {
        // The upper bound must be exclusive here, as size() is not a valid index: three items need
        // 0 to 2.
        return static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())));
    }
};

}  // namespace Zarvik
