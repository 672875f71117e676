#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/OwnedTween.h"

#include <vector>

namespace Engine {
class ParticleBurst;
}

namespace Vorn {

class BridgePart;

// Two wings on a step that swing open, once, when the step gets its first block.
class FenceGate : public Engine::Component {
public:
    Engine::Ref<BridgePart> bridgePart;
    Engine::Ref<Engine::GameObject> leftGate, rightGate;
    int rotateOpenAngle = 120;
    std::vector<Engine::Ref<Engine::ParticleBurst>> particles;

    void Serialize(Engine::Archive& a) override;
    void OnBeforeFirstFrame() override;
    void OnDestroy() override;

    bool IsOpen() const { return _open; }

private:
    void Open();

    Engine::Event<>::HandlerId _handler = 0;
    bool _open = false;
    Engine::OwnedTween<> rightGateTweener, leftGateTweener;
};

}  // namespace Vorn
