#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Trevane {
class ProgressBar;
}

namespace Vorn {

class BridgePart;

// Drives the ProgressBar on its object with the player's way along the course: each island
// is one equal leg, filled by the steps the player has built on its bridges; full at a win.
// It listens to the steps, so nothing is scanned per frame. The bar only grows.
class LevelProgress : public Engine::Component {
public:
    float fillDuration = 0.35f;

    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnEnable() override;

    float Progress() const { return _progress; }

private:
    void Watch(BridgePart& step, float progressWhenBuilt);
    void Advance(float progress);

    Engine::Ref<Trevane::ProgressBar> _bar;
    float _progress = 0;
};

}  // namespace Vorn
