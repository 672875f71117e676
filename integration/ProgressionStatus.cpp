/*
 * Turns a progression status into fixed text.
 */
#include "integration/ProgressionStatus.h"

namespace Orvel {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Start";
}

}  // namespace Orvel
