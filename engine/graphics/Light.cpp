/*
 * Saves and loads the directional light's colour, intensity, ambient and shadow switch.
 */
#include "engine/graphics/Light.h"

#include "engine/core/Archive.h"

namespace Engine {

void Light::Serialize(Archive& a) { a("color", color)("intensity", intensity)("ambient", ambient)("shadows", shadows); }

}  // namespace Engine
