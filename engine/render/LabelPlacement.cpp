/*
 * Tests the label's grown rectangle against the box of each visible text and stops at the first
 * overlap; quads are skipped.
 */
#include "engine/render/LabelPlacement.h"

#include <variant>

namespace Engine::LabelPlacement {

bool CrossesUiText(glm::vec2 centre, glm::vec2 size, const std::vector<UiItem>& ui, float margin) {
    const glm::vec2 lo = centre - size * 0.5f - margin, hi = centre + size * 0.5f + margin;
    for (const UiItem& item : ui) {
        const auto* text = std::get_if<UiText>(&item);
        if (!text || text->text.empty() || text->colour.a * text->alpha <= 0.0f) continue;
        const glm::vec2 boxLo = text->position, boxHi = text->position + text->boxSize;
        // The comparisons are strict, so rectangles that only share an edge do not cross.
        if (lo.x < boxHi.x && hi.x > boxLo.x && lo.y < boxHi.y && hi.y > boxLo.y) return true;
    }
    return false;
}

}  // namespace Engine::LabelPlacement
