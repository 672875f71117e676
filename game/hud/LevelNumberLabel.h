#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Vorn {

// Writes prefix + the level number the player sees (saved index + 1) on the Text of its
// object whenever it is enabled.
class LevelNumberLabel : public Engine::Component {
public:
    std::string prefix = "Level ";

    void Serialize(Engine::Archive& a) override;
    void OnEnable() override;

    static int Current();
};

}  // namespace Vorn
