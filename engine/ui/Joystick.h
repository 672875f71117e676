#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace Engine {

class RectTransform;

// A floating on-screen stick. Its element is the zone (give it an Image, alpha 0 is fine,
// so it catches presses); a press anywhere in it puts `background` there, dragging moves
// `handle` up to handleRange × the background's half width, and the offset feeds the
// "Horizontal" and "Vertical" axes. Releasing hides the stick and the axes return to 0.
class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    float handleRange = 1;
    float deadZone = 0;
    bool hideWhenReleased = true;

    void Serialize(Archive& a) override;
    void OnCreate() override;
    void OnDisable() override;

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

    Vec2 Direction() const { return _direction; }

private:
    void SetDirection(Vec2 direction);
    Vec2 _direction{0, 0};
};

}  // namespace Engine
