/*
 * Poses the limbs each frame from the named parameters set by other code. "Fall" wins over the
 * last trigger, and the emotion triggers win over the run cycle.
 */
#include "game/movement/Animator.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace Vorn {

using namespace Engine;

namespace {
// Sets the whole local rotation, so any yaw or roll on the limb is lost. An unset limb is skipped.
void Pitch(const Ref<GameObject>& limb, float degrees) {
    if (GameObject* o = limb.Get()) o->transform().SetLocalEulerAngles({degrees, 0, 0});
}
}  // namespace

void Animator::Serialize(Archive& a) {
    a("body", body)("leftArm", leftArm)("rightArm", rightArm)("leftLeg", leftLeg)("rightLeg", rightLeg);
    a("strideDegrees", strideDegrees)("strideRate", strideRate);
}

// A parameter that was never set reads as 0, or false in GetBool, and the lookup doesn't add it.
float Animator::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.0f : it->second;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::SetTrigger(const std::string& name) { _lastTrigger = name; }

void Animator::OnFrame() {
    float speed = std::clamp(GetFloat("MoveSpeed"), 0.0f, 1.0f);
    if (GetBool("Fall")) {
        Pitch(body, -85);
        for (auto* limb : {&leftArm, &rightArm, &leftLeg, &rightLeg}) Pitch(*limb, 0);
        return;
    }
    Pitch(body, 0);
    if (_lastTrigger == "Happy") {
        Pitch(leftArm, 180);
        Pitch(rightArm, 180);
        Pitch(leftLeg, 0);
        Pitch(rightLeg, 0);
        return;
    }
    if (_lastTrigger == "Sad" || _lastTrigger == "Sad2") {
        Pitch(leftArm, 10);
        Pitch(rightArm, 10);
        Pitch(leftLeg, 0);
        Pitch(rightLeg, 0);
        return;
    }
    // Speed scales both the pace and the width of the stride: at 0.5 the limbs swing up to 22.5 of
    // the default 45 degrees. At 0 they hang straight and the phase waits.
    _phase += strideRate * speed * world().Time().deltaTime;
    float swing = std::sin(_phase) * strideDegrees * speed;
    // Opposite arm and leg swing together, as in a natural run.
    Pitch(leftArm, swing);
    Pitch(rightArm, -swing);
    Pitch(leftLeg, -swing);
    Pitch(rightLeg, swing);
}

}  // namespace Vorn
