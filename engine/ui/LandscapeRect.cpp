#include "engine/ui/LandscapeRect.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

namespace {
Vec2 Given(Vec2 value, Vec2 fallback) {
    return {std::isnan(value.x) ? fallback.x : value.x, std::isnan(value.y) ? fallback.y : value.y};
}
}  // namespace

void LandscapeRect::Serialize(Archive& a) {
    a("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("anchoredPosition", anchoredPosition)(
        "sizeDelta", sizeDelta);
}

LandscapeRect::Place LandscapeRect::Read(const RectTransform& r) {
    return {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta};
}

void LandscapeRect::Write(RectTransform& r, const Place& p) {
    r.anchorMin = p.anchorMin;
    r.anchorMax = p.anchorMax;
    r.pivot = p.pivot;
    r.anchoredPosition = p.anchoredPosition;
    r.sizeDelta = p.sizeDelta;
}

void LandscapeRect::OnCreate() {
    const auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    _portrait = Read(*rect);
    _landscape = {Given(anchorMin, rect->anchorMin), Given(anchorMax, rect->anchorMax), Given(pivot, rect->pivot),
                  Given(anchoredPosition, rect->anchoredPosition), Given(sizeDelta, rect->sizeDelta)};
}

void LandscapeRect::Apply() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    const int wanted = Screen::width > Screen::height ? 1 : 0;
    if (wanted == _shown) return;
    // What the element was moved to while shown stays its own for that shape.
    if (_shown == 0) _portrait = Read(*rect);
    if (_shown == 1) _landscape = Read(*rect);
    Write(*rect, wanted ? _landscape : _portrait);
    _shown = wanted;
}

}  // namespace Engine
