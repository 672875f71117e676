#pragma once

#include "engine/nav/NavMeshSettings.h"
#include "engine/physics/TriangleSoup.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

// A single-tile Detour navigation mesh built by Recast from walkable triangles.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the current mesh; on failure (logged) the mesh is empty.
    bool Build(const TriangleSoup& walkable, const NavMeshSettings& settings = {});
    void Clear();
    bool IsBuilt() const;
    int PolygonCount() const;
    // Changes on every Build and Clear, so users of the mesh can tell it was replaced.
    std::uint32_t Version() const { return _version; }
    const NavMeshSettings& settings() const { return _settings; }

    // Closest point on the mesh within `searchExtents` (half sizes of a box around `point`).
    std::optional<glm::vec3> NearestPoint(glm::vec3 point, glm::vec3 searchExtents = {2, 4, 2}) const;
    // Corners of the straight path, `from` first; empty when either end is off the mesh or no
    // path exists. When the goal cannot be reached the path ends at the closest reachable point.
    std::vector<glm::vec3> FindPath(glm::vec3 from, glm::vec3 to) const;

    struct Impl;
    Impl* Internal() const { return _impl.get(); }

private:
    std::unique_ptr<Impl> _impl;
    NavMeshSettings _settings;
    std::uint32_t _version = 0;
};

}  // namespace Engine
