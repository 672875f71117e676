/*
 * Subtracts successive steady clock readings, which system time changes cannot disturb; a negative
 * _last means no reading yet.
 */
#include "app/FrameClock.h"

#include <chrono>

namespace Vorn {

float FrameClock::Next() {
    using namespace std::chrono;
    double now = duration<double>(steady_clock::now().time_since_epoch()).count();
    float seconds = _last < 0 ? 1.0f / 60.0f : static_cast<float>(now - _last);
    _last = now;
    return seconds;
}

}  // namespace Vorn
