#pragma once

#include "engine/physics/BodyHandle.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace Engine {

class PhysicsWorld;

// A kinematic capsule moved by sweeps: slides along walls, climbs steps up to `stepHeight`,
// follows the ground down by as much. Its body is in the world, so it pushes dynamic bodies
// and enters triggers.
class CharacterMover {
public:
    struct Settings {
        float radius = 0.5f;
        float height = 2.0f;  // full capsule height
        float stepHeight = 0.3f;
        float slopeLimit = 45.0f;  // degrees; steeper ground does not count as ground
        float skinWidth = 0.02f;   // gap kept to every surface
    };

    enum Flags : unsigned { None = 0, Sides = 1, Above = 2, Below = 4 };

    CharacterMover(PhysicsWorld& world, const Settings& settings, glm::vec3 position, std::uint64_t userId = 0);
    ~CharacterMover();
    CharacterMover(const CharacterMover&) = delete;
    CharacterMover& operator=(const CharacterMover&) = delete;

    // Moves at once by up to `delta`; returns which sides were touched (Flags bits).
    unsigned Move(glm::vec3 delta);
    bool IsGrounded() const { return _grounded; }
    glm::vec3 Position() const { return _position; }  // the capsule's centre
    void SetPosition(glm::vec3 position);
    BodyHandle Body() const { return _body; }
    const Settings& settings() const { return _settings; }

private:
    PhysicsWorld& _world;
    Settings _settings;
    BodyHandle _body;
    glm::vec3 _position;
    bool _grounded = false;
};

}  // namespace Engine
