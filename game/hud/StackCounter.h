#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/hud/CourseMap.h"

namespace Engine {
class Text;
}

namespace Vorn {

class AboveTargetDisplay;
class Inventory;

// The number over the player's stack: the blocks it carries, set by the stack's own events
// (pickups, steps laid, a fall, gates), and on a bridge the steps still to lay beside it
// ("3 more"), in `shortColor` while the stack cannot pay for them. An AboveTargetDisplay on
// the same element keeps it over the top of the stack.
class StackCounter : public Engine::Component {
public:
    Engine::Ref<Engine::Text> more;
    float above = 0.7f;  // metres over the top block
    Engine::Color shortColor{1, 0.45f, 0.35f, 1};

    void Serialize(Engine::Archive& a) override;
    void OnBeforeFirstFrame() override;
    void OnFrame() override;

    int Count() const { return _count; }
    // Steps still to lay on the bridge the player stands on; -1 off the bridges.
    int StepsLeft() const { return _stepsLeft; }

private:
    void Refresh();

    Engine::Ref<Inventory> _inventory;
    Engine::Ref<AboveTargetDisplay> _display;
    CourseMap _course;
    Engine::Color _moreColor{1, 1, 1, 1};
    int _count = -1;
    int _stepsLeft = -1;
};

}  // namespace Vorn
