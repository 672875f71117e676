#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/HookList.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSwitch.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class AssetDatabase;

// The runtime: scenes and their objects, the frame loop, routines, deferred destruction,
// subsystems. One world is current at a time (tests make their own).
class World {
public:
    explicit World(std::string assetRoot = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    Engine::Time& Time() { return _time; }
    const Engine::Time& Time() const { return _time; }
    AssetDatabase& Assets() { return *_assets; }

    // One frame of `unscaledDelta` real seconds, in the fixed order of the frame.
    void Step(float unscaledDelta);
    bool InFrame() const { return _inFrame; }

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Deep copy of `source` with every component; refs into the copied tree point at the copy.
    GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject& source, Vec3 position, Quat rotation, Transform* parent = nullptr);
    template <class T> T* Instantiate(const T& sourceComponent, Transform* parent = nullptr);
    template <class T>
    T* Instantiate(const T& sourceComponent, Vec3 position, Quat rotation, Transform* parent = nullptr);

    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    void MarkPersistent(GameObject* object);

    // Every live component of type T in loaded scenes, scene by scene, depth first.
    template <class T> std::vector<T*> FindAll() const;
    template <class T> T* FindFirst() const;
    GameObject* FindObject(const std::string& name) const;

    // Scenes: a file assets/scenes/<name>.json or a builder registered in code.
    using SceneBuilder = SceneSwitch::SceneBuilder;
    void RegisterSceneBuilder(const std::string& name, SceneBuilder builder);
    bool SceneExists(const std::string& name) const;
    // The switch happens at the end of the frame (at once when called outside a frame).
    // Fails when no scene of that name exists.
    Result<std::shared_ptr<SceneLoad>> LoadScene(const std::string& name, bool async = false);
    Scene& ActiveScene() { return *_active; }
    Scene& PersistentScene() { return *_persistent; }
    Scene& TemplateStore() { return *_templates; }
    // Error of the last scene switch that failed (a broken or missing scene file), empty when none.
    const std::string& LastSceneError() const { return _sceneSwitch.LastError(); }

    template <class T> T& GetSystem();
    template <class T> T* FindSystem() const;

    // Routines are run by the world on behalf of their owners.
    RoutineHandle AddRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component& owner);
    std::size_t RunningRoutines() const { return _routines->Running(); }

    // Creates live objects from a staged tree: moves `root` into `scene` and wakes it.
    void AdoptIntoScene(std::unique_ptr<GameObject> root, Scene& scene);
    Scene& StagingScene() { return *_staging; }
    std::unique_ptr<GameObject> DetachRoot(GameObject* root);
    // A copy that belongs to no scene yet (refs remapped, no hook run).
    std::unique_ptr<GameObject> CloneDetached(const GameObject& source);
    void StoreTemplate(std::unique_ptr<GameObject> root) { AddRoot(*_templates, std::move(root)); }

    HookList& FrameHooks() { return _frameHooks; }

private:
    friend class GameObject;
    friend class Component;
    friend class AssetDatabase;
    friend class Transform;
    friend class SceneSwitch;

    void RefreshLive(GameObject& object);
    void WakeComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    // Into the list of each per-frame hook its type overrides.
    void AddToHookLists(Component& c);
    template <class F> void ForEachSystem(F&& call);
    void RunStarts();
    void FlushDestroyed();
    void DestroyTree(GameObject& object);
    void AddRoot(Scene& scene, std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> TakeFromOwner(GameObject& object);
    std::unique_ptr<GameObject> CopyTree(const GameObject& src, CloneContext& ctx);
    GameObject* CloneTree(const GameObject& source, Transform* parent, const Vec3* position, const Quat* rotation);
    // FindAll's walk, until `visit` returns true.
    template <class T, class F> void VisitAll(F&& visit) const;

    static World* _current;
    World* _previous;

    Engine::Time _time;
    std::unique_ptr<AssetDatabase> _assets;
    std::unique_ptr<Scene> _templates, _staging, _persistent, _active;
    SceneSwitch _sceneSwitch{*this};

    HookList _frameHooks{0}, _physicsHooks{1}, _afterFrameHooks{2};
    std::vector<Ref<Component>> _startQueue;
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<std::unique_ptr<GameObject>> _graveyard;
    std::vector<std::unique_ptr<Component>> _componentGraveyard;
    bool _inFrame = false;
    std::unique_ptr<RoutineScheduler> _routines = std::make_unique<RoutineScheduler>(_time, _inFrame);

    std::vector<std::unique_ptr<WorldSystem>> _systems;
    std::unordered_map<std::type_index, WorldSystem*> _systemsByType;
};

namespace Detail {
std::size_t ComponentIndexInTree(const GameObject& root, const Component& c);
Component* ComponentAtIndexInTree(const GameObject& root, std::size_t index);
}  // namespace Detail

template <class T> T* World::Instantiate(const T& sourceComponent, Transform* parent) {
    const GameObject& src = sourceComponent.gameObject();
    std::size_t index = Detail::ComponentIndexInTree(src, sourceComponent);
    return dynamic_cast<T*>(Detail::ComponentAtIndexInTree(*Instantiate(src, parent), index));
}

template <class T> T* World::Instantiate(const T& sourceComponent, Vec3 position, Quat rotation, Transform* parent) {
    const GameObject& src = sourceComponent.gameObject();
    std::size_t index = Detail::ComponentIndexInTree(src, sourceComponent);
    return dynamic_cast<T*>(Detail::ComponentAtIndexInTree(*Instantiate(src, position, rotation, parent), index));
}

template <class T, class F> void World::VisitAll(F&& visit) const {
    auto enabled = [&visit](T* t) { return (t->enabled() || !std::is_base_of_v<Component, T>)&&visit(t); };
    for (const Scene* s : {_persistent.get(), _active.get()})
        for (auto& root : s->roots())
            if (root->IsLive() && root->template VisitInChildren<T>(enabled, false)) return;
}

template <class T> std::vector<T*> World::FindAll() const {
    std::vector<T*> out;
    VisitAll<T>([&out](T* t) {
        out.push_back(t);
        return false;
    });
    return out;
}

template <class T> T* World::FindFirst() const {
    T* first = nullptr;
    VisitAll<T>([&first](T* t) {
        first = t;
        return true;
    });
    return first;
}

// By index: a phase may make a new system, which then runs from its next call on.
template <class F> void World::ForEachSystem(F&& call) {
    for (std::size_t i = 0; i < _systems.size(); ++i) call(*_systems[i]);
}

template <class T> T& World::GetSystem() {
    if (auto* s = FindSystem<T>()) return *s;
    auto system = std::make_unique<T>(*this);
    T* raw = system.get();
    _systemsByType[typeid(T)] = raw;
    _systems.push_back(std::move(system));
    return *raw;
}

template <class T> T* World::FindSystem() const {
    auto it = _systemsByType.find(typeid(T));
    return it == _systemsByType.end() ? nullptr : static_cast<T*>(it->second);
}

}  // namespace Engine
