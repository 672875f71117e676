/*
 * Offers static helpers for reading a transform hierarchy, changing a position and gathering
 * components below an object. The single-axis calls are thin wrappers that pass an axis index to
 * SetAxis or MoveAxis, while the XY pair changes two coordinates in one write. The component
 * search fills one vector through a depth-first recursion.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <vector>

namespace Zarvik {

// Shortcuts on transforms; the Set/Move operations work on the world position.
class TransformExtensions {
public:
    static Engine::Transform& GetRoot(Engine::Transform& transform);
    // The vector is a snapshot of pointers, so a caller can reparent children while looping over
    // it without disturbing the loop.
    static std::vector<Engine::Transform*> GetChildren(const Engine::Transform& transform);

    static void SetX(Engine::Transform& transform, float x) { SetAxis(transform, 0, x); }
    static void SetY(Engine::Transform& transform, float y) { SetAxis(transform, 1, y); }
    static void SetZ(Engine::Transform& transform, float z) { SetAxis(transform, 2, z); }
    static void MoveX(Engine::Transform& transform, float delta) { MoveAxis(transform, 0, delta); }
    static void MoveY(Engine::Transform& transform, float delta) { MoveAxis(transform, 1, delta); }
    static void MoveZ(Engine::Transform& transform, float delta) { MoveAxis(transform, 2, delta); }
    static void SetXY(Engine::Transform& transform, Engine::Vec2 xy);
    static void MoveXY(Engine::Transform& transform, Engine::Vec2 xy);

    // Every T below `object`, the object's own first when `includingParent`; each child
    // contributes its descendants' components before its own.
    template <class T>
    static std::vector<T*> GetComponentsInChildrenRecursively(const Engine::GameObject& object, bool includingParent) {
        std::vector<T*> found;
        if (includingParent)
            if (T* own = object.GetComponent<T>()) found.push_back(own);
        // With T on the object, on its children A and B and on A's child A1, the result is object,
        // A1, A, B; without the parent it is A1, A, B.
        CollectBelow(object, found);
        return found;
    }

private:
    // Private so that callers go through the named wrappers, which pass only 0, 1 or 2.
    static void SetAxis(Engine::Transform& transform, int axis, float value);
    static void MoveAxis(Engine::Transform& transform, int axis, float delta);

    template <class T> static void CollectBelow(const Engine::GameObject& object, std::vector<T*>& found) {
        for (const auto& child : object.children()) {
            // Recursing before the push is what puts descendants ahead of their parent; swapping
            // the two steps would change the order callers receive.
            CollectBelow(*child, found);
            if (T* own = child->GetComponent<T>()) found.push_back(own);
        }
    }
};

}  // namespace Zarvik
