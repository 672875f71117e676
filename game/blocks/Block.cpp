#include "game/blocks/Block.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenSystem.h"
#include "framework/util/TweenExtensions.h"
#include "game/blocks/LooseBlocks.h"

#include <glm/gtc/quaternion.hpp>

namespace Vorn {

using namespace Engine;

namespace {
constexpr float kJumpSeconds = 0.5f;
constexpr float kJumpPower = 1.0f;
constexpr float kLandPopSeconds = 0.18f;
constexpr float kLandPopScale = 1.35f;
}  // namespace

// The archive carries just the materials: OnCreate looks up the trails, and Setup supplies colour,
// spawn point and the right to respawn.
void Block::Serialize(Archive& a) {
    a("defaultM", defaultM)("diamondM", diamondM)("goldM", goldM)("emeraldM", emeraldM)("redStoneM", redStoneM);
}

void Block::OnCreate() {
    collider = GetComponent<Collider>();
    rb = GetComponent<Rigidbody>();
    _mesh = GetComponentInChildren<MeshRenderer>();
    trails.clear();
    for (TrailRenderer* trail : GetComponentsInChildren<TrailRenderer>()) trails.emplace_back(trail);
    for (auto& trail : trails) trail->gameObject().SetActive(false);
    // The flag starts from the body's own state, so a block whose body is not kinematic stays
    // unlisted until DisablePhysics.
    if (Rigidbody* body = rb.Get()) _physicsEnabled = !body->isKinematic;
    _lying = _placed = false;  // a copy starts unlisted, whatever its source was
}

// Until its first frame a new block is an ordinary body: whoever made it may still move it.
void Block::OnBeforeFirstFrame() {
    _placed = true;
    UpdateLying();
    PopIn();
}

// Both tweens call lambdas that hold `this`, so they must end before the block goes. The listing
// is removed under _lyingAt, the position it was added with, because the block may have moved
// since.
void Block::OnDestroy() {
    Zarvik::TweenExtensions::KillIfActiveOrPlaying(scaleTweener, false);
    Zarvik::TweenExtensions::KillIfActiveOrPlaying(jumpSequence, false);
    if (LooseBlocks* loose = _lying ? world().FindSystem<LooseBlocks>() : nullptr) loose->Remove(*this, _lyingAt);
    _lying = false;
}

// Checked at every change of state, never per frame: a block lies only on its spawn point.
void Block::UpdateLying() {
    Vec3 here = transform().position();
    // Exact comparison works here because Setup copies startPos from the position and Respawn
    // writes the same value back.
    bool lying = _placed && _interactEnabled && !_physicsEnabled && here == startPos;
    if (Collider* c = collider.Get()) c->SetEnabled(_interactEnabled && !lying);
    // Nothing to do when the block stays unlisted, or stays listed at the same place. A listed
    // block whose place changed falls through, and is removed at the old position and added at the
    // new one.
    if (lying == _lying && (!lying || here == _lyingAt)) return;
    LooseBlocks& loose = LooseBlocks::Of(world());
    if (_lying) loose.Remove(*this, _lyingAt);
    _lying = lying;
    _lyingAt = here;
    if (lying) loose.Add(*this, here);
}

MeshRenderer* Block::Mesh() const { return _mesh.Get(); }

void Block::PopIn() {
    Zarvik::TweenExtensions::KillIfActiveOrPlaying(scaleTweener, false);
    scaleTweener = world()
                       .GetSystem<TweenSystem>()
                       .FromTo<float>([this](float v) { transform().SetLocalScale(Vec3(v)); }, 0.0f, 1.0f,
                                      Random::Range(0.2f, 0.35f))
                       .SetEase(EaseCurve::OutBack)
                       .SetStartNextFrame();
}

// Call this once the block stands in its final place, since the current position becomes startPos.
// It does not refresh the listing; that happens in OnBeforeFirstFrame or at the next change of
// state.
void Block::Setup(bool _canRespawn, BlockType blockType) {
    canRespawn = _canRespawn;
    startPos = transform().position();
    defaultBlockType = blockType;
    _currentBlockType = blockType;
    UpdateMaterialByType();
}

void Block::Respawn() {
    // A hop still running would go on writing the local position and pull the block off its spawn
    // point.
    Zarvik::TweenExtensions::KillIfActiveOrPlaying(jumpSequence, false);
    if (!canRespawn) {
        world().Destroy(&gameObject());
        return;
    }
    // Detached first, so that a moving parent such as a racer's stack no longer carries the block
    // along.
    transform().SetParent(nullptr, true);
    transform().SetPosition(startPos);
    transform().SetRotation(QuatIdentity());
    PopIn();
    _currentBlockType = defaultBlockType;
    UpdateMaterialByType();
    // Position and colour are already restored here, so the block enters LooseBlocks in its spawn
    // colour. It is listed by whichever of these two calls makes the last condition true.
    EnableInteract();
    DisablePhysics();
}

void Block::ChangeBlockType(BlockType newBlockType) {
    _currentBlockType = newBlockType;
    UpdateMaterialByType();
}

void Block::JumpToLocalPosition(Vec3 pos) {
    DisablePhysics();
    for (auto& trail : trails)
        if (trail) trail->gameObject().SetActive(true);
    // The start is read in the parent's space, so the caller must set the new parent before asking
    // for the hop.
    Vec3 from = transform().localPosition();
    Quat fromRotation = transform().localRotation();
    // `e` is the eased progress from 0 to 1. The arc term is 0 at both ends, 0.75 at e = 0.25 and
    // 1 at e = 0.5, so the block lands exactly on `pos`, turned upright relative to its parent.
    auto hop = [this, from, fromRotation, pos](float e) {
        // One hop: the arc rises kJumpPower above the straight path at half way.
        float arc = 4 * kJumpPower * e * (1 - e);
        transform().SetLocalPosition(from + (pos - from) * e + Vec3(0, arc, 0));
        transform().SetLocalRotation(glm::slerp(fromRotation, QuatIdentity(), e));
    };
    Zarvik::TweenExtensions::KillIfActiveOrPlaying(jumpSequence, false);
    jumpSequence = world()
                       .GetSystem<TweenSystem>()
                       .FromTo<float>(hop, 0.0f, 1.0f, kJumpSeconds)
                       .SetEase(EaseCurve::OutQuad)
                       .SetStartNextFrame()
                       .OnComplete([this] {
                           for (auto& trail : trails)
                               if (trail) trail->gameObject().SetActive(false);
                           PopOnLanding();
                       });
}

// The block swells and settles as it lands on the stack, so each pickup is seen.
void Block::PopOnLanding() {
    // Scale runs from 1.35 at e = 0 through 1.175 at e = 0.5 to exactly 1 at the end. It shares
    // scaleTweener with PopIn, so a block that lands while still growing drops that tween.
    auto settle = [this](float e) { transform().SetLocalScale(Vec3(kLandPopScale + (1 - kLandPopScale) * e)); };
    Zarvik::TweenExtensions::KillIfActiveOrPlaying(scaleTweener, false);
    scaleTweener = world()
                       .GetSystem<TweenSystem>()
                       .FromTo<float>(settle, 0.0f, 1.0f, kLandPopSeconds)
                       .SetEase(EaseCurve::OutQuad)
                       .SetStartNextFrame();
}

void Block::DisableInteract() {
    _interactEnabled = false;
    UpdateLying();
}

void Block::EnableInteract() {
    _interactEnabled = true;
    UpdateLying();
}

void Block::DisablePhysics() {
    if (Rigidbody* body = rb.Get()) body->SetKinematic(true);
    _physicsEnabled = false;
    UpdateLying();
}

void Block::EnablePhysics() {
    Zarvik::TweenExtensions::KillIfActiveOrPlaying(jumpSequence, false);
    Rigidbody* body = rb.Get();
    if (!body) return;
    _physicsEnabled = true;
    UpdateLying();  // the collider first: the body only exists, and takes the push, while it is on
    body->SetKinematic(false);
    // One draw per statement: compilers order the operands of one expression each their own way.
    const int speed = Random::Range(2, 6);
    body->AddVelocityChange(Random::OnUnitSphere() * static_cast<float>(speed));
    body->AddAngularVelocityChange(Random::OnUnitSphere() * 0.5f);
}

Color Block::GetColorByType(BlockType type) {
    switch (type) {
        case BlockType::Diamond: return {0, 1, 1, 1};
        case BlockType::Gold: return {1, 0.92156863f, 0.015686275f, 1};
        case BlockType::Emerald: return {0, 1, 0, 1};
        case BlockType::RedStone: return {1, 0, 0, 1};
        default: return {0.5f, 0.5f, 0.5f, 1};
    }
}

std::shared_ptr<Material> Block::MaterialOf(BlockType type) const {
    switch (type) {
        case BlockType::Diamond: return diamondM;
        case BlockType::Gold: return goldM;
        case BlockType::Emerald: return emeraldM;
        case BlockType::RedStone: return redStoneM;
        default: return defaultM;
    }
}

// Called after each change of _currentBlockType, so that mesh and trails show the same colour.
void Block::UpdateMaterialByType() {
    if (MeshRenderer* mesh = _mesh.Get()) mesh->SetSharedMaterial(MaterialOf(_currentBlockType));
    Color color = GetColorByType(_currentBlockType);
    for (auto& trail : trails)
        if (trail) trail->startColor = color;
}

}  // namespace Vorn
