#include "engine/render/LabelPlacement.h"

#include <algorithm>
#include <variant>

namespace Engine::LabelPlacement {

float Rim(float pixelSize) { return std::max(1.0f, pixelSize / 18.0f); }

std::optional<glm::vec2> Place(const WorldLabel& label, glm::vec2 size, const CameraView& camera,
                               const std::vector<UiItem>& ui) {
    const glm::vec3 screen = camera.WorldToScreen(label.position);
    if (screen.z <= 0.0f) return std::nullopt;
    const glm::vec2 centre(screen);
    // Glyph ink may reach a little past the advances the text was measured by.
    const float overhang = label.pixelSize * 0.08f;
    if (!InsideScreen(centre, size, camera.screenSize, Rim(label.pixelSize) + overhang)) return std::nullopt;
    if (CrossesUiText(centre, size, ui, label.pixelSize * 0.25f)) return std::nullopt;
    return centre;
}

bool InsideScreen(glm::vec2 centre, glm::vec2 size, glm::vec2 screenSize, float margin) {
    const glm::vec2 lo = centre - size * 0.5f - margin, hi = centre + size * 0.5f + margin;
    return lo.x >= 0.0f && lo.y >= 0.0f && hi.x <= screenSize.x && hi.y <= screenSize.y;
}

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
