#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {
class World;
}

namespace Vorn {

// What a gate did to the stack that went through it ("+6", "-3"), rising from the gate and
// fading out; it removes itself at the end.
class GateResultLabel : public Engine::Component {
public:
    float lifetime = 1.2f;
    float rise = 2.5f;  // metres over the lifetime

    // A label at `position` in the active scene.
    static GateResultLabel* Spawn(Engine::World& world, Engine::Vec3 position, int change);

    void OnFrame() override;

private:
    Engine::Vec3 _start{0, 0, 0};
    Engine::Color _color{1, 1, 1, 1};
    float _age = 0;
};

}  // namespace Vorn
