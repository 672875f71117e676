/*
 * Derives a canvas's scale factor from the screen size by blending its width and height ratios to
 * a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Archive.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CanvasScaler::OnEnable() { UiSystem::TreeChanged(*this); }
void CanvasScaler::OnDisable() { UiSystem::TreeChanged(*this); }

void CanvasScaler::Serialize(Archive& a) {
    a("referenceResolution", referenceResolution)("wideReferenceResolution", wideReferenceResolution)(
        "matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ScaleFactor(Vec2 screenSize) const {
    const bool wide = screenSize.x > screenSize.y && wideReferenceResolution.x > 0 && wideReferenceResolution.y > 0;
    const Vec2 reference = wide ? wideReferenceResolution : referenceResolution;
    // Keeps the divisions and logarithms below defined; an unusable size means no scaling.
    if (reference.x <= 0 || reference.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    // Blending in log space keeps a screen twice as wide and half as tall at factor 1.
    float w = std::log2(screenSize.x / reference.x);
    float h = std::log2(screenSize.y / reference.y);
    float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With reference 720 by 1280 and screen 1440 by 1280, w is 1 and h is 0: match 0 gives 2,
    // match 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(w + (h - w) * t);
}

}  // namespace Engine
