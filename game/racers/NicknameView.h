#pragma once

#include "engine/core/Object.h"
#include "game/racers/AboveTargetDisplay.h"

#include <string>

namespace Engine {
class Text;
}

namespace Vorn {

// A racer's floating name tag.
class NicknameView : public AboveTargetDisplay {
public:
    Engine::Ref<Engine::Text> textDisplay;

    void Serialize(Engine::Archive& a) override;

    void UpdateNickname(const std::string& newNickname);
    const std::string& Nickname() const { return _nickname; }

private:
    std::string _nickname;
};

}  // namespace Vorn
