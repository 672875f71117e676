#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Zarvik {

// The entry of the program, placed in InitScene: creates the framework services in their
// fixed order, waits for the start-up services, then opens the first scene.
class Initializer : public Engine::Component {
public:
    // Whether the framework was started in the current world (one world per process in
    // the game; tests make several).
    static bool IsInitialized();

    void OnCreate() override;
    void OnEnable() override;

private:
    void Initialize();
    Engine::Routine LoadRoutine();

    bool _startPending = false;
};

}  // namespace Zarvik
