/*
 * Turns anchors, offsets and the object's scale and rotation into a rectangle around the pivot and
 * a matrix to screen pixels. UpdateLayout needs the parent's finished rectangle and matrix, so
 * parents go first. The point conversions read what it stored and thus answer for the last layout,
 * not for fields changed since.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace Engine {

void RectTransform::OnEnable() { UiSystem::TreeChanged(*this); }
void RectTransform::OnDisable() { UiSystem::TreeChanged(*this); }
// The UI system holds on to the rectangle even while it is disabled.
void RectTransform::OnDestroy() { UiSystem::TreeChanged(*this); }

void RectTransform::Serialize(Archive& a) {
    a("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("anchoredPosition", anchoredPosition)("sizeDelta",
                                                                                                            sizeDelta);
}

// Anchors 0 and 1 on an axis where the parent is 200 long, with sizeDelta -20, give a size of 180.
RectTransform::Placement RectTransform::PlaceIn(const Rect& parent) const {
    Vec2 from = parent.min + anchorMin * parent.size();
    Vec2 to = parent.min + anchorMax * parent.size();
    Vec2 size = (to - from) + sizeDelta;
    Vec2 reference = from + (to - from) * pivot;
    return {reference + anchoredPosition, size};
}

void RectTransform::UpdateLayout(const Rect& parentRect, const glm::mat3& parentToScreen) {
    _parentRect = parentRect;
    Placement p = PlaceIn(parentRect);
    const Transform& t = transform();
    Vec3 s = t.localScale();
    Vec3 xAxis = t.localRotation() * Vec3(1, 0, 0);
    float angle = std::atan2(xAxis.y, xAxis.x);
    float c = std::cos(angle), sn = std::sin(angle);
    // Column-major: translate(pivot) * rotate(angle) * scale(s).
    glm::mat3 local(c * s.x, sn * s.x, 0, -sn * s.y, c * s.y, 0, p.pivotPosition.x, p.pivotPosition.y, 1);
    // The pivot is the local origin: a size of 100 with pivot 0.25 spans -25 to 75.
    SetLayout({-pivot * p.size, (Vec2(1, 1) - pivot) * p.size}, parentToScreen * local);
}

void RectTransform::SetLayout(const Rect& rect, const glm::mat3& localToScreen) {
    _rect = rect;
    _localToScreen = localToScreen;
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    glm::vec3 v = glm::inverse(_localToScreen) * glm::vec3(screen, 1);
    return {v.x, v.y};
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const {
    glm::vec3 v = _localToScreen * glm::vec3(local, 1);
    return {v.x, v.y};
}

float RectTransform::CurrentSize(int axis) const {
    return anchorMin[axis] == anchorMax[axis] ? sizeDelta[axis] : _rect.size()[axis];
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    // Solves PlaceIn for sizeDelta: size 50 between anchors 0 and 1 of a parent 200 long needs
    // -150.
    sizeDelta[axis] = size - _parentRect.size()[axis] * (anchorMax[axis] - anchorMin[axis]);
}

void RectTransform::PlaceFromTopLeft(Vec2 topLeft, Vec2 size) {
    anchorMin = anchorMax = {0, 1};
    sizeDelta = size;
    // Flips y from down to up: topLeft (10, 20), size (100, 40) and a centred pivot give (60,
    // -40).
    anchoredPosition = {topLeft.x + pivot.x * size.x, -(topLeft.y + (1 - pivot.y) * size.y)};
}

}  // namespace Engine
