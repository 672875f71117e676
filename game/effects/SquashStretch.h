#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Vorn {

// Flattens a knocked-over racer's model and lets it spring back through a stretch. Only the
// model (a visual child) is scaled, so the racer's body and colliders keep their shape and
// the race runs as it would without it. Still while motion is reduced.
class SquashStretch : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> model;
    float duration = 0.45f;
    float depth = 0.45f;  // how far the model flattens at the blow, 0…1

    void Serialize(Engine::Archive& a) override;
    void OnBeforeFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;

    void Squash();
    bool IsSquashing() const { return _age >= 0; }

    // The scale along the squashed axis `progress` (0…1) into a squash of `depth`: flat at
    // the start, past 1 (stretched) on the way back, 1 at the end. The other two axes take
    // 1/√ of it, so the volume holds.
    static float Height(float progress, float depth);
    // Per-axis scale factors for `height` along `axis` (0, 1 or 2).
    static Engine::Vec3 Factors(float height, int axis);

private:
    void Apply(float height);
    void Settle();

    float _age = -1;  // below 0: at rest
    Engine::Vec3 _restScale{1, 1, 1};
};

}  // namespace Vorn
