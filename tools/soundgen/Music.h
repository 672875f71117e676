#pragma once

#include "Synth.h"

namespace SoundGen {

// The race music: 32 bars at 120 beats a minute (64 s) in four sections (verse, chorus,
// breakdown, chorus an octave up), rendered circularly so its end runs into its start.
Signal RaceMusic();

}  // namespace SoundGen
