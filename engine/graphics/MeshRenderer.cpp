/*
 * Keeps the component listed in the world's RenderSystem while it is enabled, and gives out a
 * private material on demand.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderSystem.h"

namespace Engine {

void MeshRenderer::OnEnable() { world().GetSystem<RenderSystem>().Add(this); }
void MeshRenderer::OnDisable() { world().GetSystem<RenderSystem>().Remove(this); }

void MeshRenderer::Serialize(Archive& a) { a("mesh", mesh)("material", sharedMaterial)("castShadows", castShadows); }

Material& MeshRenderer::material() {
    if (!sharedMaterial) sharedMaterial = std::make_shared<Material>();
    // Copies once, then returns the same material until SetSharedMaterial clears the flag; edits
    // before the copy would show on other renderers.
    if (!_ownsCopy) {
        sharedMaterial = std::make_shared<Material>(*sharedMaterial);
        _ownsCopy = true;
    }
    return *sharedMaterial;
}

}  // namespace Engine
