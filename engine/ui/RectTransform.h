#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

#include <glm/mat3x3.hpp>

namespace Engine {

// The rectangle of a UI element: anchors in the parent rectangle plus offsets. Scale and
// rotation (about z) come from the object's Transform and apply about the pivot.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // pivot relative to the anchors' reference point
    Vec2 sizeDelta{100, 100};     // size minus the distance between the anchors

    void Serialize(Archive& a) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Placement {
        Vec2 pivotPosition;  // in the parent's local space
        Vec2 size;
    };
    // Where this rectangle sits in `parent` (given in the parent's local space).
    Placement PlaceIn(const Rect& parent) const;

    // Layout results, refreshed by the UI system when its inputs changed (each frame at most,
    // and before hit tests, drawing and UiSystem::UpdateLayout).
    // rect(): local space, origin at the pivot. localToScreen: local to UI screen pixels
    // (origin bottom-left, y up), parents' scale and rotation included.
    const Rect& rect() const { return _rect; }
    const glm::mat3& localToScreen() const { return _localToScreen; }
    void UpdateLayout(const Rect& parentRect, const glm::mat3& parentToScreen);
    // For roots: the rectangle and matrix are given, not derived.
    void SetLayout(const Rect& rect, const glm::mat3& localToScreen);

    Vec2 ScreenToLocal(Vec2 screen) const;
    Vec2 LocalToScreen(Vec2 local) const;
    bool ContainsScreenPoint(Vec2 screen) const { return _rect.Contains(ScreenToLocal(screen)); }
    // Rectangle of the parent at the last layout (zero before any).
    const Rect& parentRect() const { return _parentRect; }

    // Size along one axis (0 x, 1 y) now: sizeDelta for point anchors, else the last layout.
    float CurrentSize(int axis) const;
    // Sets sizeDelta so the rectangle gets `size` along the axis inside the last parent rect.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors both at the parent's top-left; the rectangle's top-left at `topLeft`
    // (x right, y down from the parent's top-left) with `size`. Used by layout groups.
    void PlaceFromTopLeft(Vec2 topLeft, Vec2 size);

private:
    Rect _rect;
    Rect _parentRect;
    glm::mat3 _localToScreen{1.0f};
};

}  // namespace Engine
