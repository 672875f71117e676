#pragma once

#include <algorithm>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Zarvik {

namespace EnumDetail {

// The compiler spells a named value by its name ("Zarvik::SFXName::Win") and any other
// value as a cast ("(Zarvik::SFXName)7"); that is the only list of names C++ offers.
template <auto V> constexpr bool IsNamed() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::size_t value = signature.rfind("V = ");
    static_assert(value != std::string_view::npos, "unknown __PRETTY_FUNCTION__ layout");
    return signature[value + 4] != '(';
}

// Values probed for names: enough for every enumeration the game and framework declare.
constexpr int ProbeMin = -128;
constexpr int ProbeMax = 511;

template <class T> constexpr int First() {
    using U = std::underlying_type_t<T>;
    return static_cast<int>(std::max<long long>(ProbeMin, std::numeric_limits<U>::min()));
}
template <class T> constexpr int Last() {
    using U = std::underlying_type_t<T>;
    return static_cast<int>(std::min<long long>(ProbeMax, std::numeric_limits<U>::max()));
}

// A list rather than a fold: clang allows folds only 256 deep.
template <class T, std::size_t... I> constexpr int CountNamed(std::index_sequence<I...>) {
    constexpr bool named[] = {IsNamed<static_cast<T>(First<T>() + static_cast<int>(I))>()...};
    int count = 0;
    for (bool n : named) count += n ? 1 : 0;
    return count;
}

}  // namespace EnumDetail

class EnumExtensions {
public:
    // The number of named values of T, found among the values -128…511 (within T's
    // underlying type).
    template <class T>
    requires std::is_enum_v<T>
    static constexpr int GetEnumElementsCount() {
        constexpr auto count = static_cast<std::size_t>(EnumDetail::Last<T>() - EnumDetail::First<T>() + 1);
        return EnumDetail::CountNamed<T>(std::make_index_sequence<count>{});
    }
    template <class T>
    requires std::is_enum_v<T>
    static constexpr int GetEnumElementsCount(T) { return GetEnumElementsCount<T>(); }
};

}  // namespace Zarvik
