#pragma once

#include "engine/core/Handle.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {

using ObjectHandle = Handle<struct ObjectTag>;

// Anything a Ref can point at: scene objects and components. Each live Object owns one slot
// of the registry; the slot's generation changes when the object dies, so old handles go empty.
class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with its own handle
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectHandle Handle() const { return _handle; }
    static Object* Find(ObjectHandle handle);
    // Ends this object's identity before its memory goes: every Ref to it reads empty from now on.
    void ReleaseHandle();

private:
    ObjectHandle _handle;
};

class RefBase;

// Active while a tree is being cloned: every Ref copied meanwhile is noted, so that after
// the copy the ones pointing inside the source tree can be redirected to the copies.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    void Map(const Object& source, const Object& copy) { _map[source.Handle().index] = copy.Handle(); }
    void RemapCopiedRefs();

    static CloneContext* Current() { return _current; }
    void Track(RefBase* ref) { _refs.insert(ref); }
    void Untrack(RefBase* ref) { _refs.erase(ref); }

private:
    std::unordered_map<std::uint32_t, ObjectHandle> _map;
    std::unordered_set<RefBase*> _refs;
    CloneContext* _previous;
    static thread_local CloneContext* _current;
};

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* object) : _handle(object ? object->Handle() : ObjectHandle{}) {}
    RefBase(const RefBase& other) : _handle(other._handle) {
        if (auto* c = CloneContext::Current(); c && _handle) c->Track(this);
    }
    RefBase& operator=(const RefBase& other) {
        _handle = other._handle;
        if (auto* c = CloneContext::Current(); c && _handle) c->Track(this);
        return *this;
    }
    ~RefBase() {
        if (auto* c = CloneContext::Current()) c->Untrack(this);
    }

    ObjectHandle Handle() const { return _handle; }
    Object* GetObject() const { return Object::Find(_handle); }
    bool Alive() const { return GetObject() != nullptr; }
    void Reset() { _handle = {}; }

protected:
    friend class CloneContext;
    ObjectHandle _handle;
};

// A weak reference. A reference to a destroyed object reads as empty and equals no object.
template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : RefBase(object) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : RefBase(other.Get()) {}

    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) {
        T* pa = a.Get();
        return pa != nullptr && pa == b.Get();
    }
    friend bool operator==(const Ref& a, const T* b) { return b != nullptr && a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

    // Used by the data loader to point a field at an object found by path.
    void Set(T* object) { _handle = object ? object->Handle() : ObjectHandle{}; }
};

}  // namespace Engine
