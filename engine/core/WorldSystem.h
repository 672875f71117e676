#pragma once

namespace Engine {

// A subsystem the frame loop calls at fixed places (physics, input, tweens, rendering).
// Systems are made on first use by World::GetSystem<T>() and live as long as the world.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}  // after the physics-step hooks
    virtual void Input() {}
    virtual void Tweens() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    // Called when a scene switch begins, while the old objects are still live.
    virtual void SceneUnloading() {}
    // Called after a scene switch destroyed the old objects and before the new ones wake.
    // What a system keeps for the level goes here: the next one starts as in a fresh process.
    virtual void SceneUnloaded() {}
};

}  // namespace Engine
