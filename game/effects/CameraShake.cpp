#include "game/effects/CameraShake.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/effects/MotionPreference.h"
#include "game/racers/Character.h"

#include <cmath>

namespace Vorn {

using namespace Engine;

void CameraShake::Serialize(Archive& a) { a("amplitude", amplitude)("duration", duration)("frequency", frequency); }

void CameraShake::OnBeforeFirstFrame() {
    Ref<CameraShake> self(this);
    for (Character* racer : world().FindAll<Character>())
        racer->OnFall.Add([self] {
            if (self) self->Shake();
        });
}

void CameraShake::Shake() {
    if (duration <= 0 || MotionPreference::Reduced()) return;
    _age = 0;
}

Vec3 CameraShake::Offset(float age) const {
    if (age < 0 || age >= duration) return {0, 0, 0};
    const float fade = 1 - age / duration;
    const float phase = 2 * 3.14159265f * frequency * age;
    return amplitude * fade * fade * Vec3(std::sin(phase), 0.7f * std::sin(1.37f * phase + 1.1f), 0);
}

void CameraShake::OnAfterFrame() {
    if (!IsShaking()) return;
    _age += world().Time().unscaledDeltaTime;
    if (_age >= duration) {
        _age = -1;
        return;
    }
    Transform& t = transform();
    _rest = t.localPosition();
    // Along the camera's own right and up, so the picture moves the same way at any heading.
    t.SetLocalPosition(_rest + t.localRotation() * Offset(_age));
    _displaced = true;
    StartRoutine(PutBackAfterDrawing());
}

Routine CameraShake::PutBackAfterDrawing() {
    co_await EndOfFrame();
    PutBack();
}

void CameraShake::OnDisable() {
    PutBack();
    _age = -1;
}

void CameraShake::PutBack() {
    if (!_displaced) return;
    _displaced = false;
    transform().SetLocalPosition(_rest);
}

}  // namespace Vorn
