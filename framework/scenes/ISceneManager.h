#pragma once

#include "engine/core/Event.h"
#include "framework/scenes/LoadSceneResult.h"
#include "framework/scenes/SceneName.h"

#include <string>

namespace Zarvik {

class ISceneManager {
public:
    virtual ~ISceneManager() = default;

    // Throws std::invalid_argument when the active scene's name is not a SceneName.
    virtual SceneName CurrentScene() const = 0;
    virtual Engine::Event<SceneName>& OnSceneLoadStartedEvent() = 0;
    // Progress 0…1 of an asynchronous load, once per frame.
    virtual Engine::Event<float>& OnSceneLoadPercentChangedEvent() = 0;
    virtual Engine::Event<LoadSceneResult, SceneName>& OnSceneLoadEndedEvent() = 0;
    virtual void ChangeScene(SceneName sceneName, bool async) = 0;
    // Throws std::invalid_argument for a name that is not a SceneName (exact case).
    virtual void ChangeScene(const std::string& sceneName, bool async) = 0;
};

}  // namespace Zarvik
