#pragma once

namespace Vorn {

// The player's "Reduce motion" switch, read afresh at each effect: shakes, squashes and pops
// stay still while it is on. Without a data service (race-only scenes) motion is on.
class MotionPreference {
public:
    static bool Reduced();
};

}  // namespace Vorn
