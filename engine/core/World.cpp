/*
 * Runs a world: builds its scenes, drives each frame through a fixed order of phases and tears
 * everything down. Step advances time, catches up physics, then runs starts, frame hooks,
 * routines, tweens, after-frame hooks and rendering, and only near the end destroys queued objects
 * and lets a scene switch happen. The graveyards are emptied last, so an object destroyed by a
 * hook is not freed while that hook still runs.
 */
#include "engine/core/World.h"

#include "engine/core/AssetDatabase.h"

#include <algorithm>

namespace Engine {

World* World::_current = nullptr;

World::World(std::string assetRoot)
    : _previous(_current),
      _assets(std::make_unique<AssetDatabase>(*this, std::move(assetRoot))),
      _templates(std::make_unique<Scene>("Templates", false)),
      _staging(std::make_unique<Scene>("Staging", false)),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad", true)),
      _active(std::make_unique<Scene>("Untitled", true)) {
    // Set after the members are built, so until then Current still gives the previous world.
    _current = this;
}

World::~World() {
    // Tear down live scenes with their hooks, then everything else silently.
    for (Scene* s : {_active.get(), _persistent.get()}) {
        while (!s->_roots.empty()) DestroyImmediate(s->_roots.back().get());
    }
    // Must follow the loop above: destroying a root calls StopRoutinesOf, which goes through
    // _routines.
    _routines.reset();
    _graveyard.clear();
    _componentGraveyard.clear();
    _templates.reset();
    _staging.reset();
    _systems.clear();
    _systemsByType.clear();
    _assets.reset();
    if (_current == this) _current = _previous;
}

World& World::Current() { return *_current; }
World* World::CurrentOrNull() { return _current; }

// ---------------------------------------------------------------- frame

void World::Step(float unscaledDelta) {
    World* outer = _current;
    _current = this;
    _inFrame = true;
    Engine::Time& t = _time;
    ++t.frameCount;
    t.unscaledDeltaTime = unscaledDelta;
    t.unscaledTime += unscaledDelta;
    // Long frames are cut before scaling: 2 s with a maximum of 0.1 and a timeScale of 0.5 adds
    // 0.05.
    float scaled = std::min(unscaledDelta, t.maximumDeltaTime) * t.timeScale;
    t.time += scaled;

    t.deltaTime = t.fixedDeltaTime;
    // With a fixed step of 0.02, a time of 0.05 gives steps at 0.02 and 0.04; the rest carries
    // over. The 1e-9 absorbs rounding.
    while (t.timeScale > 0 && t.fixedTime + t.fixedDeltaTime <= t.time + 1e-9) {
        t.fixedTime += t.fixedDeltaTime;
        _physicsHooks.ForEach([](Component* c) { c->OnPhysicsStep(); });
        ForEachSystem([&](WorldSystem& s) { s.PhysicsStep(t.fixedDeltaTime); });
    }
    t.deltaTime = scaled;

    ForEachSystem([&](WorldSystem& s) { s.Input(); });
    RunStarts();
    _frameHooks.ForEach([](Component* c) { c->OnFrame(); });
    _routines->Run(false);
    ForEachSystem([&](WorldSystem& s) { s.Tweens(); });
    _afterFrameHooks.ForEach([](Component* c) { c->OnAfterFrame(); });
    ForEachSystem([&](WorldSystem& s) { s.Render(); });
    _routines->Run(true);
    ForEachSystem([&](WorldSystem& s) { s.EndOfFrame(); });
    FlushDestroyed();
    _sceneSwitch.EndOfFrame();
    _graveyard.clear();
    _componentGraveyard.clear();
    _inFrame = false;
    _current = outer;
}

void World::RunStarts() {
    while (!_startQueue.empty()) {
        // Swapped out because a start hook may enable more components; the outer loop starts those
        // in the same frame.
        std::vector<Ref<Component>> queue;
        queue.swap(_startQueue);
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared before the checks, so a component disabled while waiting can be queued again
            // when it is next enabled.
            c->_startPending = false;
            if (!c->_enabledLive || c->_started) continue;
            c->_started = true;
            c->OnBeforeFirstFrame();
            // The start hook may have destroyed or disabled the component.
            if (ref.Get() && c->_enabledLive) AddToHookLists(*c);
        }
    }
}

// ---------------------------------------------------------------- routines

RoutineHandle World::AddRoutine(Component& owner, Routine routine) { return _routines->Add(owner, std::move(routine)); }
void World::StopRoutine(RoutineHandle handle) { _routines->Stop(handle); }
void World::StopRoutinesOf(const Component& owner) { _routines->StopAllOf(owner); }

// ---------------------------------------------------------------- scenes

void World::RegisterSceneBuilder(const std::string& name, SceneBuilder builder) {
    _sceneSwitch.RegisterBuilder(name, std::move(builder));
}

bool World::SceneExists(const std::string& name) const { return _sceneSwitch.Exists(name); }

Result<std::shared_ptr<SceneLoad>> World::LoadScene(const std::string& name, bool async) {
    auto load = _sceneSwitch.Request(name, async);
    if (load && !_inFrame && !async) _sceneSwitch.Switch();
    return load;
}

}  // namespace Engine
