/*
 * Loads and saves the effect's settings, for Outline as well as Shadow.
 */
#include "engine/ui/Shadow.h"

#include "engine/core/Archive.h"

namespace Engine {

void Shadow::Serialize(Archive& a) {
    a("effectColor", effectColor)("effectDistance", effectDistance)("useGraphicAlpha", useGraphicAlpha);
}

}  // namespace Engine
