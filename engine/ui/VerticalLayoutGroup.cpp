/*
 * Measures and places a column of child rectangles. Children picks who takes part and ChildSize
 * how large each one is; both preferred sizes and ArrangeChildren build on this pair, so the
 * measured height agrees with the height that is stacked. No result is cached, each call walks the
 * children afresh. Enabling or disabling the group moves nothing by itself: it only reports the
 * change to UiSystem.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace Engine {

void VerticalLayoutGroup::OnEnable() { UiSystem::TreeChanged(*this); }
void VerticalLayoutGroup::OnDisable() { UiSystem::TreeChanged(*this); }

void RectOffset::Serialize(Archive& a) { a("left", left)("right", right)("top", top)("bottom", bottom); }

void VerticalLayoutGroup::Serialize(Archive& a) {
    a("padding", padding)("spacing", spacing)("childAlignment", childAlignment)("childControlWidth", childControlWidth)(
        "childControlHeight", childControlHeight)("childForceExpandWidth", childForceExpandWidth)(
        "childForceExpandHeight", childForceExpandHeight);
}

// A child that is inactive or has no RectTransform is left out entirely, so it takes neither
// height nor a gap.
std::vector<RectTransform*> VerticalLayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (auto& child : gameObject().children())
        if (child->activeSelf())
            if (auto* r = child->GetComponent<RectTransform>()) out.push_back(r);
    return out;
}

float VerticalLayoutGroup::ChildSize(const RectTransform& child, int axis) const {
    bool controlled = axis == 0 ? childControlWidth : childControlHeight;
    return controlled ? LayoutUtility::PreferredSize(child, axis) : child.CurrentSize(axis);
}

float VerticalLayoutGroup::PreferredWidth() const {
    float widest = 0;
    for (RectTransform* c : Children()) widest = std::max(widest, ChildSize(*c, 0));
    return padding.left + padding.right + widest;
}

float VerticalLayoutGroup::PreferredHeight() const {
    auto children = Children();
    float total = padding.top + padding.bottom;
    for (RectTransform* c : children) total += ChildSize(*c, 1);
    // The gaps number one less than the children; without the check, size() - 1 would wrap around
    // for an empty group.
    if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    return total;
}

void VerticalLayoutGroup::ArrangeChildren(const Rect& ownRect) const {
    auto children = Children();
    if (children.empty()) return;
    int column = static_cast<int>(childAlignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(childAlignment) / 3;     // 0 upper, 1 middle, 2 lower
    Vec2 inner = ownRect.size() - Vec2(padding.left + padding.right, padding.top + padding.bottom);

    std::vector<float> heights;
    float used = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) used += heights.emplace_back(ChildSize(*c, 1));
    // Clamped at zero, so a stack too tall for the rectangle starts at the top padding and
    // overflows downwards. With inner.y 100, heights 20 and 30 and spacing 10, used is 60 and
    // spare 40: expansion adds 20 to each slot, otherwise a middle row starts 20 lower.
    float spare = std::max(0.0f, inner.y - used);
    float extra = childForceExpandHeight ? spare / static_cast<float>(children.size()) : 0;
    float y = padding.top + (childForceExpandHeight ? 0 : spare * 0.5f * static_cast<float>(row));

    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        float slot = heights[i] + extra;
        // A controlled child fills its whole slot; any other keeps its height and is aligned
        // within the slot by row.
        float height = childControlHeight ? slot : heights[i];
        float width = childControlWidth && childForceExpandWidth ? inner.x : ChildSize(c, 0);
        float x = padding.left + (inner.x - width) * 0.5f * static_cast<float>(column);
        float yInSlot = (slot - height) * 0.5f * static_cast<float>(row);
        c.PlaceFromTopLeft({x, y + yInSlot}, {width, height});
        y += slot + spacing;
    }
}

}  // namespace Engine
