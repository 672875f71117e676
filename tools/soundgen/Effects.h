#pragma once

#include "Synth.h"

namespace SoundGen {

// A block dropping onto the carried stack: a short wooden knock. `variant` 0 or 1 differ in pitch.
Signal BlockLanding(int variant);
// Two racers bumping: a soft body thud with a falling "oof".
Signal Bump(int variant);
// A block set into a bridge step: a bright clack and a small rising blip.
Signal StepLaid();
// Passing through a gate: a rising whoosh and a bell.
Signal GatePassed();
// First through the finish: a brass fanfare up to a held major chord.
Signal WinFanfare();
// Losing: a drooping, wobbling brass line down to a low held note.
Signal LossJingle();

}  // namespace SoundGen
