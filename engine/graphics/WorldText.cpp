/*
 * Lists the label with the world's RenderSystem while enabled, and saves and loads its text,
 * colour and size.
 */
#include "engine/graphics/WorldText.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/graphics/RenderSystem.h"

namespace Engine {

void WorldText::OnEnable() { world().GetSystem<RenderSystem>().Add(this); }
void WorldText::OnDisable() { world().GetSystem<RenderSystem>().Remove(this); }

void WorldText::Serialize(Archive& a) { a("text", text)("color", color)("pixelSize", pixelSize); }

}  // namespace Engine
