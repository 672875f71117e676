#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>

namespace Engine {
class WorldText;
}

namespace Vorn {

class Inventory;

// Counts pickups that come quickly one after another and shows the count over the racer's
// head ("+1", "+2", "+3"...); a gap longer than `window` starts again from one. Blocks a gate
// makes are not pickups. The label keeps to the racer's right in world space, clear of the
// name tag and the stack's count (a world label crossing screen text is not drawn). With
// motion reduced it only fades, without its pop and rise.
class PickupCombo : public Engine::Component {
public:
    float window = 1.0f;  // seconds from one pickup to the next that still count on
    float lifetime = 0.9f;
    float rise = 0.5f;                   // metres over the lifetime
    float pop = 0.5f;                    // the label's size at a pickup, over its resting size
    Engine::Vec3 offset{1.9f, 0.4f, 0};  // from the racer, in world axes
    Engine::Ref<Engine::WorldText> label;

    void Serialize(Engine::Archive& a) override;
    void OnBeforeFirstFrame() override;
    void OnFrame() override;

    // Counts one pickup at `time` (seconds) and gives the run's count so far.
    int Register(double time);
    int Count() const { return _count; }

    // "+3"
    static std::string Text(int count);

private:
    void OnStackGrew();
    void Show(int count);

    Engine::Ref<Vorn::Inventory> _inventory;
    int _collected = 0;
    int _count = 0;
    double _last = 0;
    float _age = -1;  // below 0: the label is hidden
    float _restSize = 0;
    bool _still = false;
    Engine::Color _color{1, 1, 1, 1};
};

}  // namespace Vorn
