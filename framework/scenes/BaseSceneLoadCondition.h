#pragma once

#include "engine/core/Component.h"
#include "framework/scenes/SceneName.h"

namespace Zarvik {

// Chooses the first scene after start-up when the settings enable it.
class BaseSceneLoadCondition : public Engine::Component {
public:
    virtual SceneName GetSceneName() = 0;
};

}  // namespace Zarvik
