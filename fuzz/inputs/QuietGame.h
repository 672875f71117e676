#pragma once

namespace Vorn::Fuzz {

// The process set up as the game sets itself up (every type registered, the framework on a
// scratch data folder), with the log dropped so a run of millions stays fast.
class QuietGame {
public:
    // Safe to call more than once.
    static void Prepare();
};

}  // namespace Vorn::Fuzz
