/*
 * Turns a shadow's offset against the rotation of its object, so the shadow keeps falling the same
 * way on screen.
 */
#include "uikit/ShadowRotator.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Shadow.h"

using namespace Engine;

namespace Trevane {

void ShadowRotator::Serialize(Archive& a) {
    a("offset", _offset)("useLocalRotation", _useLocalRotation)("rotatableObject", _rotatableObject)("rotationOffset",
                                                                                                     _rotationOffset);
}

void ShadowRotator::OnCreate() {
    _shadow = GetComponent<Shadow>();
    // The reference for every later frame: at this rotation the offset is used unchanged.
    _startRotation = GetRotation();
}

Quat ShadowRotator::GetRotation() const {
    GameObject* other = _rotatableObject.Get();
    const Transform& t = other ? other->transform() : transform();
    return (_useLocalRotation ? t.localRotation() : t.rotation()) * QuatFromEuler(_rotationOffset);
}

void ShadowRotator::OnFrame() {
    Shadow* shadow = _shadow.Get();
    if (!shadow) return;
    // The turn since creation, inverted. After +90 degrees about z, r is -90 degrees and an offset
    // of (10, 0) becomes (0, -10).
    Quat r = _startRotation * glm::inverse(GetRotation());
    Vec3 v = r * Vec3(_offset, 0);
    shadow->SetEffectDistance({v.x, v.y});
}

}  // namespace Trevane
