#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace Engine {

class Graphic;

// Base of the controls: the interactable switch, the pressed state and its tint on the
// target graphic. isDefault marks the control the keyboard (Enter, Space) and a gamepad's
// A button press when its page is the topmost interactable one.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    bool isDefault = false;
    Ref<Graphic> targetGraphic;  // default: the Graphic on the same object
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Serialize(Archive& a) override;
    void OnCreate() override;
    void OnDisable() override { _pressed = false; }

    void SetInteractable(bool value) { interactable = value; }
    // Its own flag and every CanvasGroup above it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    // Writes the state's colour into the target graphic's tint (done by the UI system each frame).
    void ApplyTint() const;

    void OnPointerDown(const PointerEventData&) override { _pressed = true; }
    void OnPointerUp(const PointerEventData&) override { _pressed = false; }

protected:
    void SerializeSelectable(Archive& a);

private:
    bool _pressed = false;
};

}  // namespace Engine
