#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A set of root objects. The template store and the staging area are scenes that are never
// live: their objects exist, but receive no hooks and show in no query.
class Scene {
public:
    Scene(std::string name, bool live) : _name(std::move(name)), _live(live) {}

    const std::string& name() const { return _name; }
    bool live() const { return _live; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }

private:
    friend class World;
    friend class Transform;
    std::string _name;
    bool _live;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace Engine
