/*
 * Gives each object, copies included, a slot in one process-wide registry, and resolves handles
 * through it. While a tree is cloned, the thread's current context collects copied refs, and
 * RemapCopiedRefs redirects those that point at a mapped source.
 */
#include "engine/core/Object.h"

#include "engine/core/SlotPool.h"

namespace Engine {

namespace {
using Registry = SlotPool<Object*, ObjectTag>;

Registry& TheRegistry() {
    static Registry r;
    return r;
}

ObjectHandle Allocate(Object* object) {
    Registry& registry = TheRegistry();
    ObjectHandle handle = registry.Add();
    registry[handle.index] = object;
    return handle;
}
}  // namespace

Object::Object() : _handle(Allocate(this)) {}
Object::Object(const Object&) : _handle(Allocate(this)) {}

Object::~Object() { ReleaseHandle(); }

void Object::ReleaseHandle() {
    if (!_handle) return;
    TheRegistry().Free(_handle);
    _handle = {};
}

Object* Object::Find(ObjectHandle handle) {
    Object* const* object = TheRegistry().Get(handle);
    return object ? *object : nullptr;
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
        // The map is keyed by slot index alone; the Find check keeps a stale handle from matching
        // a source that now occupies its old slot.
        if (it != _map.end() && Object::Find(ref->_handle)) ref->_handle = it->second;
    }
    _refs.clear();
}

}  // namespace Engine
