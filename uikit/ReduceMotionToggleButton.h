#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Toggle;
}

namespace Trevane {

// The "Reduce motion" switch; its toggle is on while motion is reduced, and each change is
// stored at once. Without a data service there is nothing to show or change.
class ReduceMotionToggleButton : public Engine::Component {
public:
    void OnCreate() override;
    void OnBeforeFirstFrame() override;

    void OnClick(bool reduced);

private:
    Engine::Ref<Engine::Toggle> _toggle;
};

}  // namespace Trevane
