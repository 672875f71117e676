/*
 * Carries out the two outcomes of ClaimServiceInstance: the losing copy's object is logged and
 * removed as its rule says, the winner's is marked persistent in its world.
 */
#include "framework/util/ServiceInstance.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Zarvik {

void DuplicateRule::RemoveObjectOf(Engine::Component& duplicate) const {
    if (log) Engine::Log::Write(log->level, log->message);
    // The removal is aimed at the owning object, not at the duplicate component alone.
    Engine::GameObject& object = duplicate.gameObject();
    switch (removal) {
        case Removal::DeactivateAndDestroy:
            object.SetActive(false);
            duplicate.world().Destroy(&object);
            break;
        case Removal::Destroy: duplicate.world().Destroy(&object); break;
        case Removal::DestroyImmediately: duplicate.world().DestroyImmediate(&object); break;
    }
}

void KeepAcrossScenes(Engine::Component& service) { service.world().MarkPersistent(&service.gameObject()); }

}  // namespace Zarvik
