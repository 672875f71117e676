#include "engine/graphics/RegisterGraphicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleBurst.h"
#include "engine/graphics/SeaSurface.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/graphics/WorldText.h"

namespace Engine {

void RegisterGraphicsTypes() {
    TypeRegistry::RegisterComponent<MeshRenderer>("MeshRenderer");
    TypeRegistry::RegisterComponent<TrailRenderer>("TrailRenderer");
    TypeRegistry::RegisterComponent<ParticleBurst>("ParticleBurst");
    TypeRegistry::RegisterComponent<WorldText>("WorldText");
    TypeRegistry::RegisterComponent<SeaSurface>("SeaSurface");
    TypeRegistry::RegisterComponent<Camera>("Camera");
    TypeRegistry::RegisterComponent<Light>("Light");
    TypeRegistry::RegisterResource<Material>("Material");
}

}  // namespace Engine
