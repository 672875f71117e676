#pragma once

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/nav/Crowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"

#include <memory>
#include <vector>

namespace Engine {

class NavMeshAgent;
class World;

// The level's navigation mesh and its crowd. The crowd moves after the frame hooks and
// routines (the Tweens slot of the frame), so destinations set this frame count at once.
// Both belong to the level: a scene switch drops the mesh and makes a new crowd, so the next
// level is built from its own colliders and its agents fill the crowd as in a fresh process.
class NavSystem : public WorldSystem {
public:
    explicit NavSystem(World& world);
    ~NavSystem() override;

    NavMeshSettings settings;

    // Builds the mesh from the walkable colliders of the live scenes.
    bool Rebuild();
    NavMesh& Mesh() { return _mesh; }
    Crowd& GetCrowd() { return *_crowd; }

    void Tweens() override;
    void SceneUnloaded() override;

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);

private:
    World& _world;
    NavMesh _mesh;
    std::unique_ptr<Crowd> _crowd = std::make_unique<Crowd>(_mesh);
    std::vector<Ref<NavMeshAgent>> _agents;
};

}  // namespace Engine
