/*
 * Gathers its steps from its children at creation and switches a racer's Interactable off while
 * the racer's body is inside the trigger volume.
 */
#include "game/bridges/Bridge.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/bridges/BridgePart.h"
#include "game/racers/Character.h"

namespace Vorn {

using namespace Engine;

namespace {
// Trigger colliders are passed over: a racer's pickup volume enters and leaves at other moments
// than its body and would flip the flag too early.
Character* RacerBody(Collider& other) {
    return other.isTrigger ? nullptr : other.gameObject().GetComponent<Character>();
}
}  // namespace

void Bridge::Serialize(Archive& a) { a("bridgeEnd", bridgeEnd); }

void Bridge::OnCreate() {
    bridgeParts.clear();
    for (BridgePart* part : GetComponentsInChildren<BridgePart>()) bridgeParts.emplace_back(part);
}

// Null without an end object; Bot::MoveToBridge reads the position straight from the result, so a
// bridge for bots needs one.
Transform* Bridge::BridgeEnd() const {
    GameObject* end = bridgeEnd.Get();
    return end ? &end->transform() : nullptr;
}

void Bridge::OnTriggerEnter(Collider& other) {
    if (Character* racer = RacerBody(other)) racer->Interactable = false;
}

void Bridge::OnTriggerExit(Collider& other) {
    if (Character* racer = RacerBody(other)) racer->Interactable = true;
}

}  // namespace Vorn
