/*
 * Gives the text by which SFXPlayer finds an effect's settings entry, so each string must match
 * its entry's name exactly.
 */
#include "framework/audio/SFXName.h"

namespace Zarvik {

std::string ToString(SFXName name) {
    switch (name) {
        case SFXName::BlockImpact: return "BlockImpact";
        case SFXName::Win: return "Win";
        case SFXName::Lose: return "Lose";
        case SFXName::Collide: return "Collide";
        case SFXName::BridgeStep: return "BridgeStep";
        case SFXName::Gate: return "Gate";
    }
    // Reached only by a number outside the enum: a cast 9 gives "9".
    return std::to_string(static_cast<int>(name));
}

}  // namespace Zarvik
