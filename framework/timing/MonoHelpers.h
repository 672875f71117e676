#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/util/ServiceRegistry.h"

namespace Zarvik {

// Frame hooks and routines for plain classes. Routines started here (StartRoutine)
// survive scene changes.
class MonoHelpers : public Engine::Component {
public:
    static MonoHelpers* Instance() { return ServiceRegistry::Current<MonoHelpers>(); }

    Engine::Event<> OnUpdate;
    Engine::Event<> OnLateUpdate;
    Engine::Event<> OnFixedUpdate;
    // Editor-only debug drawing; never raised at run time.
    Engine::Event<> OnDebugDrawEvent;

    void OnCreate() override;
    void OnFrame() override { OnUpdate.Invoke(); }
    void OnAfterFrame() override { OnLateUpdate.Invoke(); }
    void OnPhysicsStep() override { OnFixedUpdate.Invoke(); }

private:
};

}  // namespace Zarvik
