/*
 * Walks a transform's hierarchy and edits its position. The setters and movers read the position,
 * change some coordinates and write the whole vector back through SetPosition, so the coordinates
 * not named keep their values.
 */
#include "framework/util/TransformExtensions.h"

namespace Zarvik {

Engine::Transform& TransformExtensions::GetRoot(Engine::Transform& transform) {
    // A transform without a parent is its own root, so the loop may not run at all.
    Engine::Transform* root = &transform;
    while (Engine::Transform* parent = root->parent()) root = parent;
    return *root;
}

std::vector<Engine::Transform*> TransformExtensions::GetChildren(const Engine::Transform& transform) {
    std::vector<Engine::Transform*> children;
    children.reserve(transform.childCount());
    // Direct children only, in index order; the pointers refer to the live transforms.
    for (std::size_t i = 0; i < transform.childCount(); ++i) children.push_back(&transform.GetChild(i));
    return children;
}

void TransformExtensions::SetXY(Engine::Transform& transform, Engine::Vec2 xy) {
    Engine::Vec3 p = transform.position();
    transform.SetPosition({xy.x, xy.y, p.z});
}

void TransformExtensions::MoveXY(Engine::Transform& transform, Engine::Vec2 xy) {
    transform.SetPosition(transform.position() + Engine::Vec3(xy, 0));
}

void TransformExtensions::SetAxis(Engine::Transform& transform, int axis, float value) {
    Engine::Vec3 p = transform.position();
    // `axis` indexes the vector unchecked: 0 is x, 1 is y, 2 is z.
    p[axis] = value;
    transform.SetPosition(p);
}

void TransformExtensions::MoveAxis(Engine::Transform& transform, int axis, float delta) {
    Engine::Vec3 p = transform.position();
    p[axis] += delta;
    transform.SetPosition(p);
}

}  // namespace Zarvik
