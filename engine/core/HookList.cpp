/*
 * Each component stores its own index in the list, so removal needs no search and adding twice has
 * no effect.
 */
#include "engine/core/HookList.h"

#include "engine/core/Component.h"

namespace Engine {

void HookList::Add(Component* c) {
    if (c->_hookSlot[_slot] >= 0) return;
    c->_hookSlot[_slot] = static_cast<int>(_items.size());
    _items.push_back(c);
}

void HookList::Remove(Component* c) {
    int index = c->_hookSlot[_slot];
    if (index < 0) return;
    _items[static_cast<std::size_t>(index)] = nullptr;
    c->_hookSlot[_slot] = -1;
    ++_holes;
    // Compacting during a walk would shift items under ForEach's index, so the outermost walk does
    // it.
    if (_walking == 0) Compact();
}

void HookList::Compact() {
    std::size_t out = 0;
    for (Component* c : _items) {
        if (!c) continue;
        c->_hookSlot[_slot] = static_cast<int>(out);
        _items[out++] = c;
    }
    _items.resize(out);
    _holes = 0;
}

}  // namespace Engine
