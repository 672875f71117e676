/*
 * Opens two wings when a block is laid on the linked step. OnBeforeFirstFrame subscribes to the
 * step's OnBlockAdd, whose handler calls Open; without a step the gate stays shut.
 */
#include "game/bridges/FenceGate.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/ParticleBurst.h"
#include "engine/tween/TweenSystem.h"
#include "framework/util/TweenExtensions.h"
#include "game/bridges/BridgePart.h"

namespace Vorn {

using namespace Engine;

namespace {
constexpr float kOpenSeconds = 1.0f;

// Turns through the Euler angles themselves, not the shorter way round.
void SwingTo(Tween& tween, GameObject* wing, float yaw) {
    // A missing wing is skipped, so a gate may have just one.
    if (!wing) return;
    Zarvik::TweenExtensions::KillIfActiveOrPlaying(tween, false);
    Ref<GameObject> target(wing);
    Vec3 from = wing->transform().localEulerAngles();
    Vec3 to{0, yaw, 0};
    auto swing = [target, from, to](float e) {
        // OutBack runs past 1 before it settles: from 0 to 120, e = 1.1 gives 132. A wing that
        // starts at yaw 350 turns back through 235 to reach 120, not forward by 130.
        if (target) target->transform().SetLocalEulerAngles(from + (to - from) * e);
    };
    tween = wing->world()
                .GetSystem<TweenSystem>()
                .FromTo<float>(swing, 0.0f, 1.0f, kOpenSeconds)
                .SetEase(EaseCurve::OutBack)
                .SetStartNextFrame();
}
}  // namespace

void FenceGate::Serialize(Archive& a) {
    a("bridgePart", bridgePart)("leftGate", leftGate)("rightGate", rightGate);
    a("rotateOpenAngle", rotateOpenAngle)("particles", particles);
}

void FenceGate::OnBeforeFirstFrame() {
    BridgePart* part = bridgePart.Get();
    if (!part) return;
    Ref<FenceGate> self(this);
    _handler = part->OnBlockAdd.Add([self] {
        if (self) self->Open();
    });
}

void FenceGate::OnDestroy() {
    Zarvik::TweenExtensions::KillIfActiveOrPlaying(rightGateTweener, false);
    Zarvik::TweenExtensions::KillIfActiveOrPlaying(leftGateTweener, false);
}

void FenceGate::Open() {
    // The step raises the event again at each takeover; unsubscribing first keeps the gate from
    // swinging twice. This runs while the event is being invoked.
    if (BridgePart* part = bridgePart.Get()) part->OnBlockAdd.Remove(_handler);
    _open = true;
    SwingTo(leftGateTweener, leftGate.Get(), static_cast<float>(rotateOpenAngle));
    SwingTo(rightGateTweener, rightGate.Get(), -static_cast<float>(rotateOpenAngle));
    for (auto& burst : particles)
        if (ParticleBurst* p = burst.Get()) p->Play();
}

}  // namespace Vorn
