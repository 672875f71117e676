#pragma once

namespace Engine {

// Names the physics components for data files: BoxCollider, SphereCollider, CapsuleCollider,
// MeshCollider, Rigidbody.
void RegisterPhysicsTypes();

}  // namespace Engine
