#pragma once
// The least the same world costs in the libraries themselves: a copy of the race's Bullet
// bodies stepped by a bare btDiscreteDynamicsWorld, and a bare dtCrowd with the race's agents.

namespace Engine {
class World;
}

struct RawFloorSample {
    double stepSeconds = 0;    // one raw Bullet step, manifolds walked once
    double updateSeconds = 0;  // one raw dtCrowd update
};

class RawFloor {
public:
    // Copies what `world` holds now, lets the copies settle for a few steps, then times some.
    static RawFloorSample Measure(Engine::World& world, float frameSeconds);
};
