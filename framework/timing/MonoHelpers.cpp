#include "framework/timing/MonoHelpers.h"

#include "engine/core/World.h"
#include "framework/util/ServiceInstance.h"

namespace Zarvik {

void MonoHelpers::OnCreate() { ClaimServiceInstance(*this, DuplicateRule::DeactivateAndDestroy()); }

}  // namespace Zarvik
