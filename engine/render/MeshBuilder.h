#pragma once

#include "engine/render/MeshData.h"

namespace Engine {

// Geometry of the built-in meshes, built in code.
class MeshBuilder {
public:
    static MeshData Cube();
    static MeshData Box(glm::vec3 size, glm::vec3 centre = glm::vec3(0.0f));
    static MeshData Plane(float size = 10.0f);
    static MeshData Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static MeshData Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static MeshData Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
    static MeshData StairStep();
    static MeshData Builtin(MeshId id);

    // Appends other to target.
    static void Append(MeshData& target, const MeshData& other);
};

}  // namespace Engine
