/*
 * Remembers the pose clock at each detected change, so one change is reported once.
 */
#include "engine/physics/PoseWatch.h"

#include "engine/core/Transform.h"

namespace Engine {

bool PoseWatch::Changed(const Transform& transform) {
    if (!transform.MovedSince(_seen)) return false;
    Mark();
    return true;
}

void PoseWatch::Mark() { _seen = Transform::PoseClock(); }

}  // namespace Engine
