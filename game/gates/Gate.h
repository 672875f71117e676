#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/OwnedTween.h"

#include <string>

namespace Engine {
class Collider;
class WorldText;
}  // namespace Engine

namespace Vorn {

// A one-shot arithmetic panel: the first racer body through it has its stack changed.
class Gate : public Engine::Component {
public:
    enum class GateOperations { Addition = 0, Subtraction = 1, Multiplication = 2, Division = 3 };

    GateOperations operation = GateOperations::Addition;
    int value = 1;
    Engine::Ref<Engine::WorldText> text;
    Engine::Ref<Engine::Collider> collider;

    void Serialize(Engine::Archive& a) override;
    void OnBeforeFirstFrame() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnDestroy() override;

    std::string GetOperatorText() const;
    std::string Label() const;
    bool Used() const { return _used; }

private:
    Engine::OwnedTween<> scaleTweener;
    bool _used = false;
};

}  // namespace Vorn
