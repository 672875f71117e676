#pragma once

#include "engine/core/WorldSystem.h"
#include "engine/input/Input.h"

namespace Engine {

class World;

// Holds the world's input and forgets its edges once the frame is over.
class InputSystem : public WorldSystem {
public:
    explicit InputSystem(World&) {}
    Engine::Input& State() { return _input; }
    void EndOfFrame() override { _input.EndFrame(); }

private:
    Engine::Input _input;
};

}  // namespace Engine
