#include "framework/scenes/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/util/ServiceInstance.h"

#include <stdexcept>

namespace Zarvik {

void SceneManager::OnCreate() { ClaimServiceInstance(*this, DuplicateRule::Destroy()); }

SceneName SceneManager::CurrentScene() const {
    const std::string& name = Engine::World::Current().ActiveScene().name();
    if (auto parsed = ParseSceneName(name)) return *parsed;
    throw std::invalid_argument("The active scene '" + name + "' is not a SceneName value");
}

void SceneManager::ChangeScene(const std::string& sceneName, bool async) {
    auto parsed = ParseSceneName(sceneName);
    if (!parsed) throw std::invalid_argument("'" + sceneName + "' is not a SceneName value");
    ChangeScene(*parsed, async);
}

void SceneManager::ChangeScene(SceneName sceneName, bool async) {
    // Only an asynchronous load leaves a handle. The old routine is stopped first, so it cannot
    // report an end of its own after Interrupted.
    if (_loadRoutine) {
        StopRoutine(_loadRoutine);
        _loadRoutine = {};
        _loadRunning = false;
        _onSceneLoadEnded.Invoke(LoadSceneResult::Interrupted, sceneName);
    }
    _onSceneLoadStarted.Invoke(sceneName);
    if (async) {
        // The first step runs before the handle exists; a load that ends there leaves none.
        Engine::RoutineHandle handle = StartRoutine(LoadAsyncScene(sceneName));
        if (_loadRunning) _loadRoutine = handle;
        return;
    }
    auto load = world().LoadScene(SceneNameToString(sceneName), false);
    if (!load) {
        Engine::Log::Error("{}", load.Error());
        _onSceneLoadEnded.Invoke(LoadSceneResult::Failed, sceneName);
        return;
    }
    // Outside a frame the switch has already happened, so a broken scene file shows now.
    bool failed = load.Value()->isDone && !world().LastSceneError().empty();
    _onSceneLoadEnded.Invoke(failed ? LoadSceneResult::Failed : LoadSceneResult::Success, sceneName);
}

Engine::Routine SceneManager::LoadAsyncScene(SceneName sceneName) {
    _loadRunning = true;
    auto request = world().LoadScene(SceneNameToString(sceneName), true);
    if (!request) {
        // Not a failure of the load itself: the scene is missing from the build.
        Engine::Log::Error("{}", request.Error());
        _loadRunning = false;
        _loadRoutine = {};
        _onSceneLoadEnded.Invoke(LoadSceneResult::Failed, sceneName);
        co_return;
    }
    std::shared_ptr<Engine::SceneLoad> operation = request.Value();
    // A load that is done at once sends no percent event, and none follows isDone, so listeners
    // must take completion from the ended event, not from a fraction of 1.
    while (!operation->isDone) {
        _onSceneLoadPercentChanged.Invoke(operation->progress);
        co_await Engine::NextFrame();
    }
    // Cleared before the ended event: a listener may call ChangeScene from it, which would
    // otherwise find the old handle, stop this routine and report Interrupted.
    _loadRunning = false;
    _loadRoutine = {};
    bool failed = !world().LastSceneError().empty();
    _onSceneLoadEnded.Invoke(failed ? LoadSceneResult::Failed : LoadSceneResult::Success, sceneName);
}

}  // namespace Zarvik
