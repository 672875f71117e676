#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace Vorn {

// The start page's hint, in the player's own terms and only while they are new: the keys on
// a machine where no finger has touched the screen, the swipe hand once one has. Shown on
// the first two levels (saved level index 0 and 1: a win moves it on), gone after.
class ControlsHint : public Engine::Component {
public:
    enum class Kind { Keys, Touch };

    std::vector<Engine::Ref<Engine::GameObject>> keysOnly;   // shown without a touch screen
    std::vector<Engine::Ref<Engine::GameObject>> touchOnly;  // shown once a finger was seen

    void Serialize(Engine::Archive& a) override;
    void OnEnable() override;
    void OnFrame() override;

    static bool ShownOnLevel(int savedLevel);
    static Kind For(bool touchSeen) { return touchSeen ? Kind::Touch : Kind::Keys; }
    Kind Showing() const { return _kind; }

private:
    void Show(Kind kind);

    Kind _kind = Kind::Keys;
    bool _chosen = false;
};

}  // namespace Vorn
