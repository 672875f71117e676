#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Trevane {

// The parts of an upgrade tile; it has no behaviour.
class ItemUpgrade : public Engine::Component {
public:
    Engine::Ref<Engine::Text> _txtUpgradeLevel;
    Engine::Ref<Engine::Text> _txtUpgradeType;
    Engine::Ref<Engine::Text> _txtPrice;
    Engine::Ref<Engine::Image> _imgUpgradeLogo;

    void Serialize(Engine::Archive& a) override;
};

}  // namespace Trevane
