#include "engine/core/Object.h"

namespace Engine {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
    std::vector<std::uint32_t> free;
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

ObjectHandle Allocate(Object* object) {
    Registry& r = TheRegistry();
    std::uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].object = object;
    return {index, r.slots[index].generation};
}
}  // namespace

Object::Object() : _handle(Allocate(this)) {}
Object::Object(const Object&) : _handle(Allocate(this)) {}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
    if (_handle.index == 0) return;
    Registry& r = TheRegistry();
    Slot& slot = r.slots[_handle.index];
    slot.object = nullptr;
    ++slot.generation;
    r.free.push_back(_handle.index);
    _handle = {};
}

Object* Object::Find(ObjectHandle handle) {
    if (handle.index == 0) return nullptr;
    Registry& r = TheRegistry();
    if (handle.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

thread_local CloneContext* CloneContext::_current = nullptr;

CloneContext::CloneContext() : _previous(_current) { _current = this; }

CloneContext::~CloneContext() {
    if (_current == this) _current = _previous;
}

void CloneContext::RemapCopiedRefs() {
    _current = _previous;  // assignments below must not track themselves
    for (RefBase* ref : _refs) {
        auto it = _map.find(ref->_handle.index);
        if (it != _map.end() && Object::Find(ref->_handle)) ref->_handle = it->second;
    }
    _refs.clear();
}

}  // namespace Engine
