#pragma once

#include <cstdint>

namespace Engine {

// A weak handle to a slot of a SlotPool<T, Tag>: the slot's index and the generation it had
// when the handle was issued. Generation 0 is never issued, so a value-initialised handle
// is "none". The tag keeps handles of different kinds apart, the pool number handles of two
// pools of one kind (two physics worlds).
template <class Tag> struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    std::uint32_t pool = 0;
    friend bool operator==(Handle, Handle) = default;
    explicit operator bool() const { return generation != 0; }
};

// What a pool makes of a handle given to it (SlotPool::Check).
enum class HandleUse {
    Live,
    None,     // value-initialised
    Stale,    // its slot was freed since it was issued
    Foreign,  // issued by another pool
};

// True for a live handle. Otherwise says what is wrong, naming the pool's owner, the operation
// and the kind of handle ("PhysicsWorld", "SetPose", "body"). An empty handle is logged as a
// warning; a stale or foreign one is the caller's bug: it stops a build with asserts and is
// logged as a warning elsewhere.
// The place reported is the caller's (the browser's standard library has no <source_location>).
bool AcceptHandle(HandleUse use, const char* owner, const char* operation, const char* kind,
                  const char* file = __builtin_FILE(), int line = __builtin_LINE());

}  // namespace Engine
