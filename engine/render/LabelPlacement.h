#pragma once

#include "engine/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <vector>

namespace Engine::LabelPlacement {

// Whether a world label drawn centred at `centre` with `size` (drawable pixels, y up), grown
// by `margin` on every side, would cross the box of a visible UI text of the frame. Such a
// label is left out, so the screen's words never have a world label across them.
bool CrossesUiText(glm::vec2 centre, glm::vec2 size, const std::vector<UiItem>& ui, float margin);

}  // namespace Engine::LabelPlacement
