#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace Engine {
class InputField;
}

namespace Vorn {

// The nickname field on the start page: shows the saved nickname and saves edits, renaming
// the player's tag at once. Blank edits are refused and the saved name comes back.
class NicknameChanger : public Engine::Component {
public:
    Engine::Ref<Engine::InputField> inputField;

    void Serialize(Engine::Archive& a) override;
    void OnBeforeFirstFrame() override;

    void UpdateNickname(const std::string& newNickname);
};

}  // namespace Vorn
