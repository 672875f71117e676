#pragma once

#include "engine/core/Result.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Engine {

class World;

// Progress of a scene load; `isDone` turns true once the new scene has replaced the old.
struct SceneLoad {
    std::string sceneName;
    float progress = 0;
    bool isDone = false;
    bool async = false;
    int framesLeft = 0;
};

// Replacing a world's active scene: the scenes it knows, the load under way and the error of
// the last switch.
class SceneSwitch {
public:
    using SceneBuilder = std::function<Status(World&)>;

    explicit SceneSwitch(World& world) : _world(world) {}

    void RegisterBuilder(const std::string& name, SceneBuilder builder);
    bool Exists(const std::string& name) const;
    // A load waiting for the end of a frame; fails when no scene of that name exists.
    Result<std::shared_ptr<SceneLoad>> Request(const std::string& name, bool async);
    // At the end of a frame: counts an async load down, then switches.
    void EndOfFrame();
    // Tears the active scene down and builds the one the pending load names.
    void Switch();
    const std::string& LastError() const { return _error; }

private:
    World& _world;
    std::map<std::string, SceneBuilder> _builders;
    std::shared_ptr<SceneLoad> _pending;
    std::string _error;
};

}  // namespace Engine
