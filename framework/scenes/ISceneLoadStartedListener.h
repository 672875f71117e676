#pragma once

#include "framework/scenes/SceneName.h"

namespace Zarvik {

// For components that add OnSceneLoadStartedHandler to ISceneManager::OnSceneLoadStartedEvent.
class ISceneLoadStartedListener {
public:
    virtual ~ISceneLoadStartedListener() = default;
    virtual void OnSceneLoadStartedHandler(SceneName sceneName) = 0;
};

}  // namespace Zarvik
