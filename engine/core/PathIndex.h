#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;

// Finds objects of a tree being read by path ("Root/Child/Grandchild"), as `Transform::Find`
// would: below a root, the first child of each name. Each parent's children are indexed by
// name on the first look-up under it, so a file naming every one of thousands of siblings is
// resolved in linear time. Only valid while no object of the tree is added, moved or renamed.
class PathIndex {
public:
    // Tries every root of the path's first name in turn; null when none holds the rest.
    GameObject* Find(const std::vector<GameObject*>& roots, std::string_view path);

private:
    GameObject* Below(const GameObject& parent, std::string_view path);
    GameObject* Child(const GameObject& parent, std::string_view name);

    std::unordered_map<const GameObject*, std::unordered_map<std::string_view, GameObject*>> _children;
};

}  // namespace Engine
