#include "engine/graphics/SeaSurface.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderSystem.h"

namespace Engine {

void SeaSurface::Serialize(Archive& a) { a("material", sharedMaterial); }
void SeaSurface::OnEnable() { world().GetSystem<RenderSystem>().Add(this); }
void SeaSurface::OnDisable() { world().GetSystem<RenderSystem>().Remove(this); }

}  // namespace Engine
