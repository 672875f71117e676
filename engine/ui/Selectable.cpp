/*
 * Holds what the controls share: their saved fields, the graphic to tint and the choice of tint. A
 * derived control calls SerializeSelectable from its own Serialize and then adds its fields, as
 * Toggle does.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Selectable::Serialize(Archive& a) { SerializeSelectable(a); }

void Selectable::SerializeSelectable(Archive& a) {
    a("interactable", interactable)("isDefault", isDefault)("targetGraphic", targetGraphic)("normalColor", normalColor)(
        "pressedColor", pressedColor)("disabledColor", disabledColor);
}

void Selectable::OnCreate() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::Of(gameObject()).interactable; }

void Selectable::ApplyTint() const {
    // Disabled wins over pressed, so a control switched off during a press shows disabledColor.
    if (Graphic* g = targetGraphic.Get())
        g->tint = !IsInteractable() ? disabledColor : _pressed ? pressedColor : normalColor;
}

}  // namespace Engine
