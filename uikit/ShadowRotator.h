#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class Shadow;
}

namespace Trevane {

// Keeps a drop shadow falling the same way on screen while its element (or another
// object) rotates.
class ShadowRotator : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnFrame() override;

    Engine::Quat GetRotation() const;

private:
    Engine::Ref<Engine::Shadow> _shadow;
    Engine::Vec2 _offset{3, -5};
    bool _useLocalRotation = false;
    Engine::Ref<Engine::GameObject> _rotatableObject;
    Engine::Vec3 _rotationOffset{0, 0, 0};
    Engine::Quat _startRotation{1, 0, 0, 0};
};

}  // namespace Trevane
