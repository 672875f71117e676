#pragma once

namespace Trevane {
// Data-file names of the kit's components, and the UI actions scenes bind to them
// ("BasePage.Show", "SettingsPanel.OpenClosePanel", …).
void RegisterUikitTypes();
}  // namespace Trevane
