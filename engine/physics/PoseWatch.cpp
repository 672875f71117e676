#include "engine/physics/PoseWatch.h"

#include "engine/core/Transform.h"

namespace Engine {

bool PoseWatch::Changed(const Transform& transform) {
    std::size_t i = 0;
    bool changed = false;
    for (const Transform* t = &transform; t; t = t->parent(), ++i) {
        Link now{t, t->localPosition(), t->localRotation(), t->localScale()};
        if (i == _chain.size()) {
            _chain.push_back(now);
            changed = true;
            continue;
        }
        Link& seen = _chain[i];
        if (seen.transform != now.transform || seen.position != now.position || seen.rotation != now.rotation ||
            seen.scale != now.scale) {
            seen = now;
            changed = true;
        }
    }
    if (i != _chain.size()) {
        _chain.resize(i);
        changed = true;
    }
    return changed;
}

}  // namespace Engine
