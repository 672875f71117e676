#pragma once

#include "engine/render/CameraView.h"
#include "engine/render/RenderFrame.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace Engine::LabelPlacement {

// The width of the dark rim drawn around a world label of `pixelSize`.
float Rim(float pixelSize);

// Where a world label measured at `size` (drawable pixels) is drawn: its centre in drawable
// pixels (y up), or nothing when it stands behind the camera, would not be wholly on the
// screen (rim and glyph overhang included), or would cross a visible UI text of `ui`. A label
// the screen's edge would cut is hidden instead, so no word is ever read in part.
std::optional<glm::vec2> Place(const WorldLabel& label, glm::vec2 size, const CameraView& camera,
                               const std::vector<UiItem>& ui);

// Whether a box centred at `centre` with `size`, grown by `margin` on every side, lies wholly
// inside a screen of `screenSize` pixels.
bool InsideScreen(glm::vec2 centre, glm::vec2 size, glm::vec2 screenSize, float margin);

// Whether a world label drawn centred at `centre` with `size` (drawable pixels, y up), grown
// by `margin` on every side, would cross the box of a visible UI text of the frame. Such a
// label is left out, so the screen's words never have a world label across them.
bool CrossesUiText(glm::vec2 centre, glm::vec2 size, const std::vector<UiItem>& ui, float margin);

}  // namespace Engine::LabelPlacement
