#include "game/movement/RegisterMovementTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/movement/Animator.h"
#include "game/movement/RigidbodyTopDownMovement.h"
#include "game/movement/TopDownMovement.h"

namespace Vorn {

void RegisterMovementTypes() {
    Engine::TypeRegistry::RegisterComponent<RigidbodyTopDownMovement>("RigidbodyTopDownMovement");
    Engine::TypeRegistry::RegisterComponent<Animator>("Animator");
    Engine::TypeRegistry::RegisterComponent<TopDownMovement>("TopDownMovement");
}

}  // namespace Vorn
