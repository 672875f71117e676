#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Vorn {

class BridgePart;

// A staircase of steps to the next island. Its trigger volume covers the stairs; a racer
// whose body is inside cannot knock or be knocked over.
class Bridge : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> bridgeEnd;

    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    Engine::Transform* BridgeEnd() const;
    // Steps in hierarchy order, foot first.
    const std::vector<Engine::Ref<BridgePart>>& BridgeParts() const { return bridgeParts; }

private:
    std::vector<Engine::Ref<BridgePart>> bridgeParts;
};

}  // namespace Vorn
