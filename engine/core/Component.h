#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Archive;
class Collider;
class GameObject;
class Transform;
class World;

// Base of all behaviour on scene objects. Hooks are empty by default; only components that
// override the per-frame ones are put on the frame lists. Inactive objects receive nothing.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    World& world() const;
    const ComponentType& type() const { return *_type; }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return _enabledLive; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Routines belong to this component: they stop when it is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Data-file fields; readers and writers name each field once.
    virtual void Serialize(Archive&) {}

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnBeforeFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnAfterFrame() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnContact(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class World;
    friend class HookList;
    friend class RoutineScheduler;

    GameObject* _gameObject = nullptr;
    const ComponentType* _type = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _enabledLive = false;
    bool _started = false;
    bool _startPending = false;
    std::uint32_t _routineEntries = 0;  // in the world's routine list, stopped or not
    int _hookSlot[3] = {-1, -1, -1};
};

}  // namespace Engine
