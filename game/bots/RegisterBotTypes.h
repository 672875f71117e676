#pragma once

namespace Vorn {
// Data-file names of the bot components and of the autoplay pilot.
void RegisterBotTypes();
}  // namespace Vorn
