#pragma once

#include "engine/core/Component.h"

namespace Orvel {

// Keeps its scene object alive across scene loads.
class PersistAcrossScenes : public Engine::Component {
public:
    void OnCreate() override;
};

}  // namespace Orvel
