#pragma once

namespace Zarvik {

// Data-file names of the audio components and the start-up factories of the audio
// services. Call once at start-up, before any scene loads.
void RegisterAudioTypes();

}  // namespace Zarvik
