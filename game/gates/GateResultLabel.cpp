/*
 * Builds a floating text object for a stack change and animates it from its age until it destroys
 * itself.
 */
#include "game/gates/GateResultLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/WorldText.h"

#include <algorithm>
#include <string>

namespace Vorn {

using namespace Engine;

namespace {
constexpr Color kGain{0.35f, 1.0f, 0.45f, 1};
constexpr Color kLoss{1.0f, 0.4f, 0.35f, 1};
}  // namespace

GateResultLabel* GateResultLabel::Spawn(World& world, Vec3 position, int change) {
    GameObject* object = world.CreateObject("GateResult");
    object->transform().SetPosition(position);
    auto* label = object->AddComponent<GateResultLabel>();
    label->_start = position;
    label->_color = change >= 0 ? kGain : kLoss;
    auto* text = object->AddComponent<WorldText>();
    text->pixelSize = 64;
    text->color = label->_color;
    // The sign is written separately from the magnitude, so -3 gives "-3" and an unchanged stack
    // gives "+0" in the gain colour.
    text->SetText((change >= 0 ? "+" : "-") + std::to_string(change >= 0 ? change : -change));
    return label;
}

void GateResultLabel::OnFrame() {
    _age += world().Time().deltaTime;
    float t = std::clamp(_age / lifetime, 0.0f, 1.0f);
    // The rise slows towards the end while the fade speeds up. Halfway through the default
    // lifetime, t = 0.5 puts the label 1.875 of its 2.5 metres up, at alpha 0.75.
    transform().SetPosition(_start + Vec3(0, rise * (1 - (1 - t) * (1 - t)), 0));
    if (auto* text = GetComponent<WorldText>()) text->color = {_color.r, _color.g, _color.b, 1 - t * t};
    if (t >= 1) world().Destroy(&gameObject());
}

}  // namespace Vorn
