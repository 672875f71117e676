#pragma once

#include "framework/scenes/LoadSceneResult.h"
#include "framework/scenes/SceneName.h"

namespace Zarvik {

// For components that add OnSceneLoadEndedHandler to ISceneManager::OnSceneLoadEndedEvent.
class ISceneLoadEndedListener {
public:
    virtual ~ISceneLoadEndedListener() = default;
    virtual void OnSceneLoadEndedHandler(LoadSceneResult loadSceneResult, SceneName sceneName) = 0;
};

}  // namespace Zarvik
