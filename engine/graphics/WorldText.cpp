#include "engine/graphics/WorldText.h"

#include "engine/core/Archive.h"

namespace Engine {

void WorldText::Serialize(Archive& a) { a("text", text)("color", color)("pixelSize", pixelSize); }

}  // namespace Engine
