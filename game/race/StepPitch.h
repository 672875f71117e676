#pragma once

namespace Vorn {

// The pitch of the sound of a block laid into a bridge step: a semitone higher for each step
// up the bridge (the foot is step 0), held at the top once `TopStep` is passed, so a long
// bridge does not squeak. A new bridge starts again at its foot.
class StepPitch {
public:
    static constexpr int TopStep = 12;

    static float ForStep(int step);
};

}  // namespace Vorn
