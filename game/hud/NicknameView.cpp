#include "game/hud/NicknameView.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Vorn {

void NicknameView::Serialize(Engine::Archive&) {}

Engine::GameObject* NicknameView::Target() const { return _target.Get(); }

void NicknameView::Initialize(Engine::GameObject& target, bool destroyWithTarget) {
    _target = &target;
    _destroyWithTarget = destroyWithTarget;
    _initialized = true;
}

void NicknameView::OnFrame() {
    if (_initialized && !_target && _destroyWithTarget) world().Destroy(&gameObject());
}

}  // namespace Vorn
