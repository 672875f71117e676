/*
 * Marks the owning object persistent in its world on creation.
 */
#include "integration/PersistAcrossScenes.h"

#include "engine/core/World.h"

namespace Orvel {

void PersistAcrossScenes::OnCreate() { world().MarkPersistent(&gameObject()); }

}  // namespace Orvel
