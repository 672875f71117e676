#pragma once

#include "engine/core/Component.h"

namespace Vorn {

class ReplayPlayer;

// Stands where the autoplay pilot stood while recording and feeds the recorded frame in its turn.
class ReplayPilot : public Engine::Component {
public:
    ReplayPlayer* player = nullptr;

    void OnFrame() override;
};

}  // namespace Vorn
