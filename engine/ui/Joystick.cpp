/*
 * Turns pointer drags into a direction no longer than 1 and passes it to the world's Input. A
 * press moves the background under the pointer and then runs the drag code, which measures from
 * that background; release or disabling returns the direction to zero.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/Archive.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

void Joystick::Serialize(Archive& a) {
    a("background", background)("handle", handle)("handleRange", handleRange)("deadZone", deadZone)("hideWhenReleased",
                                                                                                    hideWhenReleased);
}

void Joystick::OnCreate() {
    if (hideWhenReleased && background) background->gameObject().SetActive(false);
}

void Joystick::OnDisable() {
    // Without this, a direction held at the moment of disabling would stay set in Input.
    if (_direction != Vec2(0, 0)) SetDirection({0, 0});
}

void Joystick::OnPointerDown(const PointerEventData& event) {
    auto* zone = GetComponent<RectTransform>();
    if (!zone) return;
    if (RectTransform* bg = background.Get()) {
        // The background's pivot lands on the press point, whatever its anchors.
        const Rect& r = zone->rect();
        // In a zone 400 wide starting at -200, anchors at 0.5 give -200 + 400 * 0.5 = 0, so a
        // press at local x 50 yields an anchored x of 50.
        Vec2 anchorReference = r.min + r.size() * (bg->anchorMin + (bg->anchorMax - bg->anchorMin) * bg->pivot);
        bg->anchoredPosition = zone->ScreenToLocal(event.position) - anchorReference;
        bg->gameObject().SetActive(true);
        // Updated at once because OnDrag below converts the pointer through the background's
        // layout, which would otherwise still be the old one.
        bg->UpdateLayout(r, zone->localToScreen());
    }
    OnDrag(event);
}

void Joystick::OnDrag(const PointerEventData& event) {
    RectTransform* bg = background.Get();
    if (!bg) return;
    Vec2 offset = bg->ScreenToLocal(event.position);
    float radius = bg->rect().size().x * 0.5f * handleRange;
    Vec2 direction = radius > 0 ? offset / radius : Vec2(0, 0);
    float length = glm::length(direction);
    // With radius 100, an offset of 150 has length 1.5 and is cut to 1, holding the handle at 100.
    if (length > 1) direction /= length;
    if (RectTransform* h = handle.Get()) h->anchoredPosition = direction * radius;
    // The dead zone affects only the reported direction; the handle still follows the pointer.
    SetDirection(length < deadZone ? Vec2(0, 0) : direction);
}

void Joystick::OnPointerUp(const PointerEventData&) {
    if (RectTransform* h = handle.Get()) h->anchoredPosition = {0, 0};
    if (hideWhenReleased && background) background->gameObject().SetActive(false);
    SetDirection({0, 0});
}

void Joystick::SetDirection(Vec2 direction) {
    _direction = direction;
    Input::Of(world()).SetJoystick(direction);
}

}  // namespace Engine
