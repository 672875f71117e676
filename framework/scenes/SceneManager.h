#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/scenes/ISceneManager.h"
#include "framework/util/ServiceRegistry.h"

namespace Zarvik {

// The one place scenes change. Persistent, so an asynchronous load outlives the old scene.
class SceneManager : public Engine::Component, public ISceneManager {
public:
    static ISceneManager* Instance() { return ServiceRegistry::Current<SceneManager>(); }

    SceneName CurrentScene() const override;
    Engine::Event<SceneName>& OnSceneLoadStartedEvent() override { return _onSceneLoadStarted; }
    Engine::Event<float>& OnSceneLoadPercentChangedEvent() override { return _onSceneLoadPercentChanged; }
    Engine::Event<LoadSceneResult, SceneName>& OnSceneLoadEndedEvent() override { return _onSceneLoadEnded; }
    void ChangeScene(SceneName sceneName, bool async) override;
    void ChangeScene(const std::string& sceneName, bool async) override;

    void OnCreate() override;

private:
    Engine::Routine LoadAsyncScene(SceneName sceneName);

    // Handle of the asynchronous load in progress, kept so that ChangeScene can stop it; empty
    // when none runs.
    Engine::RoutineHandle _loadRoutine;
    // Set by LoadAsyncScene itself: ChangeScene reads it after StartRoutine to learn whether the
    // load outlived its first step.
    bool _loadRunning = false;
    Engine::Event<SceneName> _onSceneLoadStarted;
    Engine::Event<float> _onSceneLoadPercentChanged;
    Engine::Event<LoadSceneResult, SceneName> _onSceneLoadEnded;
};

}  // namespace Zarvik
