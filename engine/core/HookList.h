#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

class Component;

// Components that override one per-frame hook, in the order they were enabled. Removal
// during a walk leaves a hole that is closed after the walk, so the order never changes.
class HookList {
public:
    explicit HookList(int slot) : _slot(slot) {}
    void Add(Component* c);
    void Remove(Component* c);
    template <class F> void ForEach(F&& call) {
        ++_walking;
        std::size_t count = _items.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = _items[i]) call(c);
        if (--_walking == 0 && _holes) Compact();
    }
    std::size_t size() const { return _items.size() - _holes; }

private:
    void Compact();
    int _slot;
    std::vector<Component*> _items;
    std::size_t _holes = 0;
    int _walking = 0;
};

}  // namespace Engine
