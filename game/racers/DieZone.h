#pragma once

#include "engine/core/Component.h"

namespace Vorn {

// The fall-out volume under the course: the player loses, loose blocks go home.
class DieZone : public Engine::Component {
public:
    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Vorn
