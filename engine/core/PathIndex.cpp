/*
 * Resolves a path by matching its first name against the roots, then descending one child level
 * per name through maps built on first use.
 */
#include "engine/core/PathIndex.h"

#include "engine/core/GameObject.h"

namespace Engine {

GameObject* PathIndex::Find(const std::vector<GameObject*>& roots, std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->name() != head) continue;
        if (slash == std::string_view::npos) return root;
        // A root without the rest does not end the search: with two roots named A, "A/B" is found
        // under the second if only that one has a B.
        if (GameObject* found = Below(*root, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* PathIndex::Below(const GameObject& parent, std::string_view path) {
    const GameObject* at = &parent;
    for (;;) {
        const auto slash = path.find('/');
        GameObject* child = Child(*at, path.substr(0, slash));
        if (!child || slash == std::string_view::npos) return child;
        at = child;
        path.remove_prefix(slash + 1);
    }
}

GameObject* PathIndex::Child(const GameObject& parent, std::string_view name) {
    auto [entry, made] = _children.try_emplace(&parent);
    // try_emplace ignores later duplicates, so the first child of a name wins.
    if (made)
        for (const auto& child : parent.children()) entry->second.try_emplace(child->name(), child.get());
    const auto found = entry->second.find(name);
    return found == entry->second.end() ? nullptr : found->second;
}

}  // namespace Engine
