#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Engine {
class ParticleBurst;
}

namespace Vorn {

// Confetti over the podium once the winner's column has risen, whoever won.
class PodiumCelebration : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::ParticleBurst>> confetti;
    float delay = 2.5f;  // the podium's pause and rise

    void Serialize(Engine::Archive& a) override;
    void OnBeforeFirstFrame() override;
    void OnFrame() override;

    bool Celebrated() const { return _celebrated; }

private:
    double _celebrateAt = -1;
    bool _celebrated = false;
};

}  // namespace Vorn
