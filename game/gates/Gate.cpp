#include "game/gates/Gate.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/graphics/WorldText.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenSystem.h"
#include "framework/util/TweenExtensions.h"
#include "game/blocks/Inventory.h"
#include "game/gates/GateResultLabel.h"
#include "game/race/RaceServices.h"
#include "game/racers/Character.h"
#include "game/racers/Player.h"

#include <algorithm>

namespace Vorn {

using namespace Engine;

namespace {
constexpr float kShrinkSeconds = 0.25f;
}

void Gate::Serialize(Archive& a) { a("operation", operation)("value", value)("text", text)("collider", collider); }

std::string Gate::GetOperatorText() const {
    switch (operation) {
        case GateOperations::Subtraction: return "-";
        case GateOperations::Multiplication: return "x";
        case GateOperations::Division: return "/";
        // An unlisted operation value reads as an addition, matching the default case in
        // OnTriggerEnter.
        default: return "+";
    }
}

std::string Gate::Label() const { return GetOperatorText() + std::to_string(value); }

void Gate::OnBeforeFirstFrame() {
    if (WorldText* label = text.Get()) label->SetText(Label());
    if (operation == GateOperations::Division && value == 0)
        Log::Error("Gate '{}' divides by 0; it leaves stacks unchanged", gameObject().name());
}

void Gate::OnTriggerEnter(Collider& other) {
    if (_used || other.isTrigger) return;
    Character* racer = other.gameObject().GetComponent<Character>();
    Inventory* stack = racer ? racer->Inventory() : nullptr;
    // A body without a racer or a stack leaves the gate unused for the next one.
    if (!stack) return;
    // The count before the change is the base for the arithmetic and for the label's difference.
    // With 10 blocks, x3 spawns 30 - 10 = 20; /3 keeps 10 / 3 = 3, rounded down, and removes 7.
    int c = stack->blocksCount();
    switch (operation) {
        case GateOperations::Subtraction: stack->RemoveBlocks(value); break;
        case GateOperations::Multiplication: stack->SpawnBlocks(racer->CollectableBlockType(), c * value - c); break;
        case GateOperations::Division: stack->RemoveBlocks(value == 0 ? 0 : c - c / value); break;
        default: stack->SpawnBlocks(racer->CollectableBlockType(), value); break;
    }
    _used = true;
    if (dynamic_cast<Player*>(racer)) RaceServices::PlaySound(RaceServices::Sound::Gate);
    WorldText* shown = text.Get();
    Vec3 labelAt = shown ? shown->transform().position() : transform().position();
    // Counted again after the change, so the label shows what happened to the stack, not the
    // gate's operand.
    GateResultLabel::Spawn(world(), labelAt, stack->blocksCount() - c);
    if (Collider* volume = collider.Get()) volume->SetEnabled(false);
    Vec3 from = transform().localScale();
    Zarvik::TweenExtensions::KillIfActiveOrPlaying(scaleTweener, false);
    // InBack first dips below 0, so the gate swells slightly before it shrinks to nothing. The
    // callbacks capture `this`, which is why OnDestroy has to kill the tween.
    scaleTweener = world()
                       .GetSystem<TweenSystem>()
                       .FromTo<float>([this, from](float e) { transform().SetLocalScale(from * (1 - e)); }, 0.0f, 1.0f,
                                      kShrinkSeconds)
                       .SetEase(EaseCurve::InBack)
                       .SetStartNextFrame()
                       .OnComplete([this] { gameObject().SetActive(false); });
}

void Gate::OnDestroy() { Zarvik::TweenExtensions::KillIfActiveOrPlaying(scaleTweener, false); }

}  // namespace Vorn
