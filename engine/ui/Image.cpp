/*
 * Serializes an image and names its sprite file to the archive as required.
 */
#include "engine/ui/Image.h"

#include "engine/core/Archive.h"

#include <algorithm>

namespace Engine {

void Image::Serialize(Archive& a) {
    SerializeGraphic(a);
    a("sprite", sprite)("fillAmount", fillAmount);
    if (!sprite.empty()) a.RequireFile("sprite", SpriteFile(sprite));
    // Loading bypasses the setter, so a stored 1.5 is cut to 1 here.
    if (a.Reading()) SetFillAmount(fillAmount);
}

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

}  // namespace Engine
