#include "game/effects/SquashStretch.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/effects/MotionPreference.h"
#include "game/racers/Character.h"

#include <algorithm>
#include <cmath>

namespace Vorn {

using namespace Engine;

void SquashStretch::Serialize(Archive& a) { a("model", model)("duration", duration)("depth", depth); }

void SquashStretch::OnBeforeFirstFrame() {
    Character* racer = GetComponent<Character>();
    if (!racer) return;
    Ref<SquashStretch> self(this);
    racer->OnFall.Add([self] {
        if (self) self->Squash();
    });
}

float SquashStretch::Height(float progress, float depth) {
    const float u = std::clamp(progress, 0.0f, 1.0f);
    const float left = 1 - u;
    // cos goes below 0 from u = 0.2 to 0.6: the stretch after the flattening.
    return 1 - depth * left * left * std::cos(2.5f * 3.14159265f * u);
}

Vec3 SquashStretch::Factors(float height, int axis) {
    const float across = 1 / std::sqrt(std::max(height, 0.05f));
    Vec3 f(across);
    f[axis] = height;
    return f;
}

void SquashStretch::Squash() {
    GameObject* m = model.Get();
    if (!m || duration <= 0 || MotionPreference::Reduced()) return;
    if (!IsSquashing()) _restScale = m->transform().localScale();
    _age = 0;
    Apply(Height(0, depth));
}

void SquashStretch::OnFrame() {
    if (!IsSquashing()) return;
    _age += world().Time().deltaTime;
    if (_age >= duration) {
        Settle();
        return;
    }
    Apply(Height(_age / duration, depth));
}

void SquashStretch::OnDisable() { Settle(); }

// Flattened along whichever of the model's axes points most nearly up now: the fallen pose
// lies the model on its front, and a racer flattened along its length would look shrunk.
void SquashStretch::Apply(float height) {
    GameObject* m = model.Get();
    if (!m) return;
    const Quat rotation = m->transform().rotation();
    int axis = 1;
    float best = -1;
    for (int i = 0; i < 3; ++i) {
        Vec3 unit(0);
        unit[i] = 1;
        const float up = std::abs((rotation * unit).y);
        if (up > best) best = up, axis = i;
    }
    m->transform().SetLocalScale(_restScale * Factors(height, axis));
}

void SquashStretch::Settle() {
    if (!IsSquashing()) return;
    _age = -1;
    if (GameObject* m = model.Get()) m->transform().SetLocalScale(_restScale);
}

}  // namespace Vorn
