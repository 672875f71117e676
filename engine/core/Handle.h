#pragma once

#include <cstdint>

namespace Engine {

// A weak handle to a slot of a SlotPool<T, Tag>: the slot's index and the generation it had
// when the handle was issued. Generation 0 is never issued, so a value-initialised handle
// is "none". The tag keeps handles of different pools apart.
template <class Tag> struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(Handle, Handle) = default;
    explicit operator bool() const { return generation != 0; }
};

}  // namespace Engine
