#pragma once

namespace Vorn {

// Seconds of real time since the frame before; the first frame counts as 1/60 s.
class FrameClock {
public:
    float Next();

private:
    double _last = -1;
};

}  // namespace Vorn
