#pragma once

#include <type_traits>

namespace Zarvik {

// How many named values an enumeration has. C++ cannot list them, so each enumeration that
// is counted says so by specialising this (the generated ones do).
template <class T>
struct EnumElements;

class EnumExtensions {
public:
    template <class T>
        requires std::is_enum_v<T>
    static constexpr int GetEnumElementsCount() {
        return EnumElements<T>::count;
    }
    template <class T>
        requires std::is_enum_v<T>
    static constexpr int GetEnumElementsCount(T) {
        return EnumElements<T>::count;
    }
};

}  // namespace Zarvik
