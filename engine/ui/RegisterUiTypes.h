#pragma once

namespace Engine {
// Data-file names of the UI components.
void RegisterUiTypes();
}  // namespace Engine
