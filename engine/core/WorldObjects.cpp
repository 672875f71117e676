/*
 * Creates, copies, wakes, moves and destroys the object trees of a world. Parents own their
 * children and scenes own their roots, so placing a tree means handing over its unique_ptr and
 * then calling RefreshLive, which works out what is live and runs the hooks that follow.
 * Destruction runs hooks first, then releases handles, then moves the memory to a graveyard. Hooks
 * may destroy or disable other objects, so the waking code holds Refs and checks them again.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <iterator>

// The world's object tree: creating, waking, copying and destroying objects.
namespace Engine {

namespace Detail {
// Searches root's own components, not those of its children. An absent component gives the list's
// size, which ComponentAtIndexInTree turns into null.
std::size_t ComponentIndexInTree(const GameObject& root, const Component& c) {
    const auto& list = root.components();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &c) return i;
    return list.size();
}
Component* ComponentAtIndexInTree(const GameObject& root, std::size_t index) {
    return index < root.components().size() ? root.components()[index].get() : nullptr;
}
}  // namespace Detail

// ---------------------------------------------------------------- lifecycle

void World::RefreshLive(GameObject& root) {
    // The flags of the whole tree are settled before a hook runs, so hooks see a consistent tree.
    // Objects going to sleep are handled before those waking.
    std::vector<Ref<GameObject>> woke, slept;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // A parent is popped before its children, so the scene and active flag read from it here
        // are already up to date.
        GameObject* p = o->_parent;
        if (p) o->_scene = p->_scene;
        bool active = o->_activeSelf && (!p || p->_activeInHierarchy);
        bool live = active && o->_scene && o->_scene->live() && !o->_destroying;
        o->_activeInHierarchy = active;
        if (live != o->_live) {
            o->_live = live;
            (live ? woke : slept).push_back(Ref<GameObject>(o));
        }
        // Pushed in reverse so the first child is popped first: for children A and B, B is pushed,
        // then A, and A's subtree is done before B.
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
    for (auto& ref : slept) {
        GameObject* o = ref.Get();
        // An earlier hook may have destroyed this object or made it live again.
        if (!o || o->_live) continue;
        // Hooks may add or remove components, which would invalidate an iterator over the object's
        // own list, so Refs are collected first.
        std::vector<Ref<Component>> comps;
        for (auto& c : o->_components) comps.emplace_back(c.get());
        for (auto& c : comps)
            if (c) DisableComponent(*c);
    }
    for (auto& ref : woke) {
        GameObject* o = ref.Get();
        if (!o || !o->_live) continue;
        std::vector<Ref<Component>> comps;
        for (auto& c : o->_components) comps.emplace_back(c.get());
        for (auto& c : comps)
            if (c && c->_gameObject->_live) WakeComponent(*c);
    }
}

// OnCreate runs once, even for a component that is itself disabled; only enabling depends on
// _enabled. The state is read again afterwards because OnCreate may destroy, disable or already
// have enabled the component.
void World::WakeComponent(Component& c) {
    Ref<Component> ref(&c);
    if (!c._created) {
        c._created = true;
        c.OnCreate();
    }
    if (ref.Get() && c._enabled && c._gameObject->_live && !c._enabledLive) EnableComponent(c);
}

void World::EnableComponent(Component& c) {
    if (c._enabledLive) return;
    c._enabledLive = true;
    c.OnEnable();
    // OnEnable may have disabled the component again; it must then not be queued or join the hook
    // lists.
    if (!c._enabledLive) return;
    // A first enable only queues the component, and RunStarts adds it to the hook lists after its
    // start hook. Enabling, disabling and enabling again before that leaves one queue entry,
    // thanks to _startPending.
    if (!c._started) {
        if (!c._startPending) {
            c._startPending = true;
            _startQueue.emplace_back(&c);
        }
        return;
    }
    AddToHookLists(c);
}

void World::AddToHookLists(Component& c) {
    if (c._type->hasFrame) _frameHooks.Add(&c);
    if (c._type->hasPhysicsStep) _physicsHooks.Add(&c);
    if (c._type->hasAfterFrame) _afterFrameHooks.Add(&c);
}

void World::DisableComponent(Component& c) {
    if (!c._enabledLive) return;
    // Cleared before OnDisable, so a nested call from the hook returns at once.
    c._enabledLive = false;
    _frameHooks.Remove(&c);
    _physicsHooks.Remove(&c);
    _afterFrameHooks.Remove(&c);
    StopRoutinesOf(c);
    c.OnDisable();
}

// ---------------------------------------------------------------- objects

void World::AddRoot(Scene& scene, std::unique_ptr<GameObject> root) {
    root->_parent = nullptr;
    root->_scene = &scene;
    scene._roots.push_back(std::move(root));
}

// From the back: scenes are torn down last root first.
std::unique_ptr<GameObject> World::TakeFromOwner(GameObject& object) {
    auto& list = object._parent ? object._parent->_children : object._scene->_roots;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->get() != &object) continue;
        std::unique_ptr<GameObject> out = std::move(*it);
        // A reverse iterator's base is one element further on. In A, B, C with it at B, it.base()
        // is C, while next(it).base() is B, the one to erase.
        list.erase(std::next(it).base());
        object._parent = nullptr;
        return out;
    }
    return nullptr;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    if (parent) {
        raw->_parent = &parent->gameObject();
        raw->_scene = raw->_parent->_scene;
        raw->_parent->_children.push_back(std::move(object));
    } else {
        AddRoot(*_active, std::move(object));
    }
    // Comes after the owner is set, since liveness is worked out from the parent and scene.
    RefreshLive(*raw);
    return raw;
}

std::unique_ptr<GameObject> World::CopyTree(const GameObject& src, CloneContext& ctx) {
    auto copy = std::make_unique<GameObject>(*this, src.name());
    // Records the pair source and copy, from which RemapCopiedRefs later redirects refs.
    ctx.Map(src, *copy);
    copy->transform().SetLocalPosition(src.transform().localPosition());
    copy->transform().SetLocalRotation(src.transform().localRotation());
    copy->transform().SetLocalScale(src.transform().localScale());
    copy->_activeSelf = src.activeSelf();
    for (auto& c : src.components()) {
        // A component type without a clone function is logged and left out; the rest of the object
        // is still copied.
        if (!c->type().clone) {
            Log::Error("Component '{}' on '{}' cannot be copied", c->type().name, src.name());
            continue;
        }
        std::unique_ptr<Component> cc = c->type().clone(*c);
        ctx.Map(*c, *cc);
        copy->AddComponent(std::move(cc), c->type());
    }
    for (auto& child : src.children()) {
        auto childCopy = CopyTree(*child, ctx);
        childCopy->_parent = copy.get();
        copy->_children.push_back(std::move(childCopy));
    }
    return copy;
}

GameObject* World::CloneTree(const GameObject& source, Transform* parent, const Vec3* position, const Quat* rotation) {
    std::unique_ptr<GameObject> copy;
    {
        CloneContext ctx;
        // Built in the staging scene, so no hook runs before every ref is remapped.
        copy = CopyTree(source, ctx);
        // Waits for the whole tree, because a ref may point at a child copied after the component
        // that holds it.
        ctx.RemapCopiedRefs();
    }
    GameObject* raw = copy.get();
    Scene& scene = parent ? *parent->gameObject()._scene : *_active;
    if (parent) {
        raw->_parent = &parent->gameObject();
        raw->_scene = &scene;
        raw->_parent->_children.push_back(std::move(copy));
    } else {
        AddRoot(scene, std::move(copy));
    }
    // These are world values, so the parent must be set already. They come before RefreshLive so
    // that OnCreate and OnEnable see the final pose.
    if (position) raw->transform().SetPosition(*position);
    if (rotation) raw->transform().SetRotation(*rotation);
    RefreshLive(*raw);
    return raw;
}

GameObject* World::Instantiate(const GameObject& source, Transform* parent) {
    return CloneTree(source, parent, nullptr, nullptr);
}

GameObject* World::Instantiate(const GameObject& source, Vec3 position, Quat rotation, Transform* parent) {
    return CloneTree(source, parent, &position, &rotation);
}

// Only queues; the object stays live until FlushDestroyed runs near the end of Step.
void World::Destroy(GameObject* object) {
    if (object) _destroyQueue.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (component) _destroyQueue.emplace_back(component);
}

void World::FlushDestroyed() {
    while (!_destroyQueue.empty()) {
        std::vector<Ref<Object>> queue;
        // Destroy hooks may queue more objects; the outer loop takes those in the same flush.
        queue.swap(_destroyQueue);
        for (auto& ref : queue) {
            // An object queued twice, or already destroyed with its parent, gives null here; both
            // casts then give null and it is skipped.
            Object* o = ref.Get();
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyImmediate(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyImmediate(c);
        }
    }
}

// Works in passes over the whole tree: disable all, run OnDestroy, then release handles. An
// OnDestroy hook thus finds the tree disabled while refs into it still resolve.
void World::DestroyTree(GameObject& root) {
    std::vector<GameObject*> all;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Skips a subtree that an outer call is already destroying.
        if (o->_destroying) continue;
        o->_destroying = true;
        all.push_back(o);
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it) stack.push_back(it->get());
    }
    for (GameObject* o : all) {
        o->_live = false;
        for (auto& c : o->_components) DisableComponent(*c);
    }
    for (GameObject* o : all)
        for (auto& c : o->_components)
            if (c->_created) {
                // Cleared first so OnDestroy cannot run twice. A component that never had OnCreate
                // gets no OnDestroy.
                c->_created = false;
                c->OnDestroy();
            }
    for (GameObject* o : all) {
        for (auto& c : o->_components) {
            // DisableComponent stops routines before its hook, so OnDisable or OnDestroy may have
            // started new ones.
            StopRoutinesOf(*c);
            c->ReleaseHandle();
        }
        o->ReleaseHandle();
    }
}

void World::DestroyImmediate(GameObject* object) {
    if (!object || object->_destroying) return;
    DestroyTree(*object);
    if (auto owned = TakeFromOwner(*object)) _graveyard.push_back(std::move(owned));
    if (!_inFrame) _graveyard.clear();
}

void World::DestroyImmediate(Component* c) {
    // A released handle marks a component already destroyed, so a second call does nothing.
    if (!c || !c->Handle()) return;
    GameObject& o = *c->_gameObject;
    DisableComponent(*c);
    if (c->_created) {
        c->_created = false;
        c->OnDestroy();
    }
    StopRoutinesOf(*c);
    c->ReleaseHandle();
    auto& list = o._components;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Ownership moves out before the erase, which would otherwise delete the component
            // while one of its hooks may still be running.
            _componentGraveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    if (!_inFrame) _componentGraveyard.clear();
}

void World::MarkPersistent(GameObject* object) {
    if (!object) return;
    while (object->_parent) object = object->_parent;
    if (object->_scene == _persistent.get()) return;
    auto owned = TakeFromOwner(*object);
    AddRoot(*_persistent, std::move(owned));
    // AddRoot sets the scene of the root alone; this passes it down to the descendants.
    RefreshLive(*object);
}

// Finds live objects only, persistent scene first. Children are pushed in order and popped from
// the back, so of two matching siblings A and B, B is returned.
GameObject* World::FindObject(const std::string& name) const {
    for (const Scene* s : {_persistent.get(), _active.get()})
        for (auto& root : s->roots()) {
            std::vector<GameObject*> stack{root.get()};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                if (!o->IsLive()) continue;
                if (o->name() == name) return o;
                for (auto& c : o->children()) stack.push_back(c.get());
            }
        }
    return nullptr;
}

std::unique_ptr<GameObject> World::CloneDetached(const GameObject& source) {
    CloneContext ctx;
    auto copy = CopyTree(source, ctx);
    ctx.RemapCopiedRefs();
    return copy;
}

// Runs no hooks and leaves the live flags as they were until the next RefreshLive; root must not
// be null.
std::unique_ptr<GameObject> World::DetachRoot(GameObject* root) { return TakeFromOwner(*root); }

void World::AdoptIntoScene(std::unique_ptr<GameObject> root, Scene& scene) {
    // Taken before the move, which leaves root empty.
    GameObject* raw = root.get();
    AddRoot(scene, std::move(root));
    RefreshLive(*raw);
}

}  // namespace Engine
