/*
 * Claims the shared instance on creation, leaving a duplicate to the DeactivateAndDestroy rule.
 */
#include "framework/timing/MonoHelpers.h"

#include "engine/core/World.h"
#include "framework/util/ServiceInstance.h"

namespace Zarvik {

Engine::Ref<MonoHelpers> MonoHelpers::_instance;

void MonoHelpers::OnCreate() { ClaimServiceInstance(_instance, *this, DuplicateRule::DeactivateAndDestroy()); }

}  // namespace Zarvik
