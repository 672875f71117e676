/*
 * Registers the canvas with the world's UiSystem while enabled, and works out its place in the
 * hierarchy and its scale.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void Canvas::Serialize(Archive& a) {
    a("renderMode", renderMode)("sortingOrder", sortingOrder)("scaleFactor", scaleFactor);
}

void Canvas::OnEnable() { world().GetSystem<UiSystem>().Add(this); }
void Canvas::OnDisable() { world().GetSystem<UiSystem>().Remove(this); }

bool Canvas::IsRoot() const {
    // Starts at the parent, so the object's own canvas does not count.
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::EffectiveScaleFactor() const {
    const auto* scaler = GetComponent<CanvasScaler>();
    // An enabled scaler overrides the scaleFactor field; a disabled one leaves it in force.
    if (scaler && scaler->enabled())
        return scaler->ScaleFactor({static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
    return scaleFactor;
}

}  // namespace Engine
