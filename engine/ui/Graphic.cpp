/*
 * Saves a graphic's settings and multiplies colour by tint: alpha 0.5 with tint alpha 0.5 draws at
 * 0.25.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Archive.h"

namespace Engine {

void Graphic::SerializeGraphic(Archive& a) { a("color", color)("raycastTarget", raycastTarget); }

Color Graphic::DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

}  // namespace Engine
