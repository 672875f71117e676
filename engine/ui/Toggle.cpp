/*
 * Flips a stored state on a click and keeps the mark's visibility in step with it. Clicks go
 * through SetIsOn, which notifies; loading does not.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Archive.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::Serialize(Archive& a) {
    SerializeSelectable(a);
    a("isOn", _isOn)("graphic", graphic)("onValueChanged", onValueChangedActions);
}

void Toggle::OnCreate() {
    Selectable::OnCreate();
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) SetIsOn(!_isOn);
}

void Toggle::SetIsOn(bool value) {
    if (value == _isOn) return;
    // State and mark change before the listeners run, so a listener that asks isOn gets the new
    // value.
    SetIsOnWithoutNotify(value);
    InvokeAll(onValueChangedActions, value);
    onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    _isOn = value;
    ShowGraphic();
}

void Toggle::ShowGraphic() const {
    if (Graphic* g = graphic.Get()) g->SetEnabled(_isOn);
}

}  // namespace Engine
