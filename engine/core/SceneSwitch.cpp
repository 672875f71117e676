#include "engine/core/SceneSwitch.h"

#include "engine/core/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>

namespace Engine {

void SceneSwitch::RegisterBuilder(const std::string& name, SceneBuilder builder) {
    _builders[name] = std::move(builder);
}

bool SceneSwitch::Exists(const std::string& name) const {
    return _builders.count(name) || _world.Assets().SceneFileExists(name);
}

Result<std::shared_ptr<SceneLoad>> SceneSwitch::Request(const std::string& name, bool async) {
    if (!Exists(name)) {
        // Kept as the scene error too: whoever waits for the switch (the app's frame loop)
        // would otherwise stay on the old scene for ever.
        _error = "Scene '" + name + "' couldn't be loaded: no such scene";
        return Result<std::shared_ptr<SceneLoad>>::Fail(_error);
    }
    _pending = std::make_shared<SceneLoad>();
    _pending->sceneName = name;
    _pending->async = async;
    _pending->framesLeft = async ? 3 : 0;
    return _pending;
}

void SceneSwitch::EndOfFrame() {
    if (!_pending) return;
    if (_pending->framesLeft > 0) {
        --_pending->framesLeft;
        _pending->progress = std::min(0.9f, _pending->progress + 0.3f);
    } else {
        Switch();
    }
}

void SceneSwitch::Switch() {
    std::shared_ptr<SceneLoad> load = std::move(_pending);
    _pending.reset();
    _world.ForEachSystem([&](WorldSystem& s) { s.SceneUnloading(); });
    Scene& old = _world.ActiveScene();
    while (!old.roots().empty()) _world.DestroyImmediate(old.roots().back().get());
    _world.ForEachSystem([&](WorldSystem& s) { s.SceneUnloaded(); });
    // The first physics step of the new scene comes one fixed step after its start, however
    // many frames came before: a level plays the same after other levels as in a fresh process.
    _world.Time().fixedTime = _world.Time().time;
    _world._active = std::make_unique<Scene>(load->sceneName, true);
    _error.clear();
    Status status;
    if (auto it = _builders.find(load->sceneName); it != _builders.end())
        status = it->second(_world);
    else
        status = _world.Assets().LoadSceneInto(load->sceneName, _world.ActiveScene());
    if (!status) {
        _error = status.error;
        Log::Error("{}", status.error);
    }
    load->progress = 1;
    load->isDone = true;
}

}  // namespace Engine
