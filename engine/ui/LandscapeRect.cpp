/*
 * Switches the element's RectTransform between its own placement and a landscape one as the
 * screen's shape changes. Apply runs on enable and on each frame, but writes only when the wanted
 * shape differs from the one last placed, so code that moves the rectangle in between is not
 * overruled.
 */
#include "engine/ui/LandscapeRect.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Screen.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

namespace {
// Works per component, so a value may give y alone: (NaN, 5) over (10, 20) becomes (10, 5).
Vec2 Given(Vec2 value, Vec2 fallback) {
    return {std::isnan(value.x) ? fallback.x : value.x, std::isnan(value.y) ? fallback.y : value.y};
}
}  // namespace

void LandscapeRect::Serialize(Archive& a) {
    a("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("anchoredPosition", anchoredPosition)("sizeDelta",
                                                                                                            sizeDelta);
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

void LandscapeRect::Apply() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    // A square screen counts as portrait.
    const int wanted = Screen::width > Screen::height ? 1 : 0;
    if (wanted == _shown) return;
    // Leaving the portrait place (or placing for the first time): it is the element's own.
    if (_shown != 1) _portrait = Read(*rect);
    // On the way back from landscape this is the copy taken earlier: the rectangle itself then
    // holds the replaced values.
    const Place& p = _portrait;
    Write(*rect, wanted ? Place{Given(anchorMin, p.anchorMin), Given(anchorMax, p.anchorMax), Given(pivot, p.pivot),
                                Given(anchoredPosition, p.anchoredPosition), Given(sizeDelta, p.sizeDelta)}
                        : p);
    _shown = wanted;
}

}  // namespace Engine
