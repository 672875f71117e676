#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace Vorn {

// A racer's floating name tag.
class NicknameView : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;
    void OnFrame() override;

    void Initialize(Engine::GameObject& target, bool destroyWithTarget);
    void UpdateNickname(const std::string& newNickname) { _nickname = newNickname; }

    const std::string& Nickname() const { return _nickname; }
    Engine::GameObject* Target() const;

private:
    Engine::Ref<Engine::GameObject> _target;
    bool _destroyWithTarget = false;
    bool _initialized = false;
    std::string _nickname;
};

}  // namespace Vorn
