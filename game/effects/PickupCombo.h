#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class WorldText;
}

namespace Vorn {

class Inventory;

// Counts pickups that come quickly one after another and shows the count over the racer's
// head ("+1", "+2", "+3"...); a gap longer than `window` starts again from one. Blocks a gate
// makes are not pickups. With motion reduced the label only fades, without its pop and rise.
class PickupCombo : public Engine::Component {
public:
    float window = 0.7f;  // seconds from one pickup to the next that still count on
    float lifetime = 0.8f;
    float rise = 0.6f;  // metres over the lifetime
    float pop = 0.6f;   // the label's size at a pickup, over its resting size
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
    Engine::Vec3 _restPosition{0, 0, 0};
    Engine::Color _color{1, 1, 1, 1};
};

}  // namespace Vorn
