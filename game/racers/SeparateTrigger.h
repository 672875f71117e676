#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Vorn {

// Forwards the enter / leave events of the trigger volume on its object (a racer's pickup
// volume sits on a child of the racer).
class SeparateTrigger : public Engine::Component {
public:
    Engine::Event<Engine::Collider&> TriggerEnter;
    Engine::Event<Engine::Collider&> TriggerExit;

    void OnTriggerEnter(Engine::Collider& other) override { TriggerEnter.Invoke(other); }
    void OnTriggerExit(Engine::Collider& other) override { TriggerExit.Invoke(other); }
};

}  // namespace Vorn
