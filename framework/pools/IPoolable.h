#pragma once

namespace Zarvik {

// What a pool attaches to each clone it makes.
class IPoolable {
public:
    virtual ~IPoolable() = default;

    virtual bool Return() = 0;
    virtual bool Remove() = 0;
    // Only the owning pool calls these, after it changed the clone's active state.
    virtual void NotifyActivated() = 0;
    virtual void NotifyDeactivated() = 0;
};

}  // namespace Zarvik
