#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

#include <memory>
#include <string>

namespace Engine {

// Draws one of the built-in meshes ("Cube", "Capsule", "Cylinder", "Sphere", "Plane", "Step")
// at its object's transform.
class MeshRenderer : public Component {
public:
    std::string mesh = "Cube";
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;

    void Serialize(Archive& a) override;
    void OnEnable() override;
    void OnDisable() override;

    void SetSharedMaterial(std::shared_ptr<Material> m) {
        sharedMaterial = std::move(m);
        _ownsCopy = false;
    }
    // This renderer's own copy of its material, made on first use (later edits touch no one else).
    Material& material();

private:
    bool _ownsCopy = false;
};

}  // namespace Engine
