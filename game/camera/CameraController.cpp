#include "game/camera/CameraController.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "framework/util/TweenExtensions.h"
#include "game/blocks/Inventory.h"
#include "game/finish/Finish.h"
#include "game/race/RaceContext.h"
#include "game/racers/Player.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <optional>

namespace Vorn {

using namespace Engine;

namespace {
constexpr float kLowestBelowStood = 1.0f;
// Solid ground this far below the target's feet, or less, is ground it stands on.
constexpr float kStandReach = 0.3f;
constexpr float kTallAspect = 9.0f / 16.0f, kWideAspect = 16.0f / 9.0f;
constexpr float kGlideSeconds = 1.0f;

float WideShare() { return std::clamp((Screen::Aspect() - kTallAspect) / (kWideAspect - kTallAspect), 0.0f, 1.0f); }
}  // namespace

Vec3 CameraController::FramedOffset() const {
    return frameWideScreens ? glm::mix(offset, wideOffset, WideShare()) : offset;
}

void CameraController::FrameScreenShape() {
    if (frameWideScreens) transform().SetRotation(glm::slerp(_tallRotation, wideRotation, WideShare()));
}

void CameraController::Serialize(Archive& a) {
    a("Zoom", Zoom)("maxZoom", maxZoom)("blocksForMaxZoom", blocksForMaxZoom)("offset", offset)("smooth", smooth);
    a("frameWideScreens", frameWideScreens)("wideOffset", wideOffset)("wideRotation", wideRotation);
}

void CameraController::OnCreate() { _tallRotation = transform().rotation(); }

void CameraController::OnBeforeFirstFrame() {
    RaceContext* race = RaceContext::Of(world());
    if (!race) return;
    Player* player = race->Player();
    target = player ? &player->gameObject() : nullptr;
    ForceFollow();
    Ref<CameraController> self(this);
    if (player && player->Inventory()) {
        player->Inventory()->OnAddBlock.Add([self] {
            if (self) self->UpdateZoom();
        });
        player->Inventory()->OnRemoveBlock.Add([self] {
            if (self) self->UpdateZoom();
        });
    }
    race->OnFinished.Add([self] {
        if (self) self->OnCharacterFinished();
    });
}

void CameraController::ForceFollow() {
    GameObject* t = target.Get();
    if (!t || !followEnabled) return;
    FrameScreenShape();
    transform().SetPosition(t->transform().position() + FramedOffset());
    _stoodY = t->transform().position().y;
}

bool CameraController::TargetStands(const GameObject& target) const {
    PhysicsSystem* physics = world().FindSystem<PhysicsSystem>();
    if (!physics) return false;
    const Collider* own = target.GetComponent<Collider>();
    Vec3 feet = target.transform().position(), reach(0, kStandReach, 0);
    std::optional<RaycastHit> hit =
        physics->Physics().Raycast(feet + reach, feet - reach, own ? own->Body() : BodyHandle{});
    const Collider* ground = hit ? physics->ColliderOf(hit->body) : nullptr;
    // A part of the target itself (a limb of its ragdoll) is not ground.
    return ground && !ground->transform().IsChildOf(target.transform());
}

void CameraController::OnPhysicsStep() {
    GameObject* t = target.Get();
    if (!t || !followEnabled) return;
    // The view never sinks more than a step below where the target last stood: a racer
    // falling off the course drops out of the picture and the course stays in it, while one
    // walking back down a bridge is followed down.
    Vec3 followed = t->transform().position();
    if (TargetStands(*t)) _stoodY = followed.y;
    followed.y = std::max(followed.y, _stoodY - kLowestBelowStood);
    FrameScreenShape();
    Vec3 goal = followed + FramedOffset() * Zoom;
    float step = std::clamp(smooth * world().Time().fixedDeltaTime, 0.0f, 1.0f);
    Vec3 current = transform().position();
    transform().SetPosition(current + (goal - current) * step);
}

void CameraController::UpdateZoom() {
    RaceContext* race = RaceContext::Of(world());
    Player* player = race ? race->Player() : nullptr;
    if (!player || !player->Inventory()) return;
    int n = player->Inventory()->blocksCount();
    float f = blocksForMaxZoom == 0 ? 0.0f : std::clamp(float(n) / float(blocksForMaxZoom), 0.0f, 1.0f);
    Zoom = 1 + (maxZoom - 1) * f;
}

// The glide rises, crosses and sinks: the arch over the finish line stands between the racer
// followed and the podium, and a camera gliding straight at the podium would pass through it.
Vec3 CameraController::GlidePoint(Vec3 from, Vec3 to, float clearHeight, float progress) {
    const float high = std::max({from.y, to.y, clearHeight});
    const float rise = high - from.y, across = glm::length(Vec2(to.x - from.x, to.z - from.z)), sink = high - to.y;
    const float total = rise + across + sink;
    if (total <= 0) return to;
    float s = std::clamp(progress, 0.0f, 1.0f) * total;
    if (s <= rise) return {from.x, from.y + s, from.z};
    s -= rise;
    if (s <= across) {
        const float k = across > 0 ? s / across : 1.0f;
        return {from.x + (to.x - from.x) * k, high, from.z + (to.z - from.z) * k};
    }
    return {to.x, high - (s - across), to.z};
}

void CameraController::OnCharacterFinished() {
    followEnabled = false;
    RaceContext* race = RaceContext::Of(world());
    Finish* finish = race ? race->Finish() : nullptr;
    Transform* point = finish ? finish->CameraPoint() : nullptr;
    if (!point) return;
    transform().SetParent(point, true);
    const Vec3 fromPosition = transform().position();
    const Quat fromRotation = transform().rotation();
    const float clearHeight = finish->transform().position().y + finish->cameraClearance;
    Transform& t = transform();
    Ref<GameObject> goal(&point->gameObject());
    Zarvik::TweenExtensions::KillIfActiveOrPlaying(moveSequence, false);
    moveSequence = world()
                       .GetSystem<TweenSystem>()
                       .FromTo<float>(
                           [&t, goal, fromPosition, fromRotation, clearHeight](float v) {
                               const GameObject* point = goal.Get();
                               if (v >= 1 || !point) {
                                   t.SetLocalPosition({0, 0, 0});
                                   t.SetLocalRotation(QuatIdentity());
                                   return;
                               }
                               const Transform& at = point->transform();
                               t.SetPosition(GlidePoint(fromPosition, at.position(), clearHeight, v));
                               t.SetRotation(glm::slerp(fromRotation, at.rotation(), v));
                           },
                           0.0f, 1.0f, kGlideSeconds)
                       .SetEase(EaseCurve::InOutSine)
                       .SetStartNextFrame();
}

void CameraController::OnDestroy() { Zarvik::TweenExtensions::KillIfActiveOrPlaying(moveSequence, false); }

}  // namespace Vorn
