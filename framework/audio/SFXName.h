#pragma once

#include <string>

namespace Zarvik {

// One value per effect entry of the root settings; an entry is found by the value's name.
enum class SFXName {
    BlockImpact = 0,
    Win = 1,
    Lose = 2,
    Collide = 3,
    BridgeStep = 4,
    Gate = 5,
};

// The value's name; a number that is no member gives its decimal digits.
std::string ToString(SFXName name);

}  // namespace Zarvik
