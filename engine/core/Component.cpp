/*
 * Passes a component's requests on to its object and world: routines are started and stopped by
 * the world, and so is enabling once the component has been created on a live object.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Engine {

std::string DemangledTypeName(const char* mangled) {
    int status = 0;
    char* raw = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && raw ? raw : mangled;
    // The demangler allocates this buffer with malloc, so it is freed once copied; freeing null
    // after a failure does nothing.
    std::free(raw);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// A copy belongs to no object until it is added to one; its lifecycle starts over.
Component::Component(const Component& other) : Object(other), _type(other._type), _enabled(other._enabled) {}

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }
World& Component::world() const { return _gameObject->world(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is already stored, so a detached or not yet created component keeps the setting
    // without the world being told.
    if (!_gameObject || !_gameObject->IsLive() || !_created) return;
    if (enabled)
        world().EnableComponent(*this);
    else
        world().DisableComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return world().AddRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { world().StopRoutine(handle); }
void Component::StopAllRoutines() { world().StopRoutinesOf(*this); }

}  // namespace Engine
