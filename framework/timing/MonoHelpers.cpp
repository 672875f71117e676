#include "framework/timing/MonoHelpers.h"

#include "engine/core/World.h"

namespace Zarvik {

Engine::Ref<MonoHelpers> MonoHelpers::_instance;

void MonoHelpers::OnCreate() {
    if (_instance) {
        gameObject().SetActive(false);
        world().Destroy(&gameObject());
        return;
    }
    _instance = this;
    world().MarkPersistent(&gameObject());
}

}  // namespace Zarvik
