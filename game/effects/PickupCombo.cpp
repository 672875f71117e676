#include "game/effects/PickupCombo.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/graphics/WorldText.h"
#include "game/blocks/Inventory.h"
#include "game/effects/MotionPreference.h"

#include <algorithm>
#include <string>

namespace Vorn {

using namespace Engine;

namespace {
constexpr Color kFirst{1.0f, 1.0f, 0.75f, 1};
constexpr Color kLong{1.0f, 0.6f, 0.15f, 1};
constexpr int kLongRun = 8;
}  // namespace

void PickupCombo::Serialize(Archive& a) {
    a("window", window)("lifetime", lifetime)("rise", rise)("pop", pop)("offset", offset)("label", label);
}

void PickupCombo::OnBeforeFirstFrame() {
    _inventory = GetComponent<Vorn::Inventory>();
    if (WorldText* text = label.Get()) {
        _restSize = text->pixelSize;
        text->SetText("");
    }
    Vorn::Inventory* stack = _inventory.Get();
    if (!stack) return;
    _collected = stack->TotalCollectedBlocksCount();
    Ref<PickupCombo> self(this);
    stack->OnAddBlock.Add([self] {
        if (self) self->OnStackGrew();
    });
}

std::string PickupCombo::Text(int count) { return "+" + std::to_string(count); }

int PickupCombo::Register(double time) {
    _count = _count > 0 && time - _last <= window ? _count + 1 : 1;
    _last = time;
    return _count;
}

// Only a pickup raises the collected total; a gate's blocks are counted by the gate's label.
void PickupCombo::OnStackGrew() {
    Vorn::Inventory* stack = _inventory.Get();
    if (!stack || stack->TotalCollectedBlocksCount() == _collected) return;
    _collected = stack->TotalCollectedBlocksCount();
    Show(Register(world().Time().time));
}

void PickupCombo::Show(int count) {
    WorldText* text = label.Get();
    if (!text) return;
    const float toward = std::min(1.0f, static_cast<float>(count - 1) / kLongRun);
    _color = {kFirst.r + (kLong.r - kFirst.r) * toward, kFirst.g + (kLong.g - kFirst.g) * toward,
              kFirst.b + (kLong.b - kFirst.b) * toward, 1};
    text->SetText(Text(count));
    _still = MotionPreference::Reduced();
    _age = 0;
    OnFrame();
}

void PickupCombo::OnFrame() {
    WorldText* text = label.Get();
    if (_age < 0 || !text) return;
    const float t = lifetime > 0 ? std::clamp(_age / lifetime, 0.0f, 1.0f) : 1.0f;
    _age += world().Time().deltaTime;
    if (t >= 1) {
        _age = -1;
        text->SetText("");
        text->pixelSize = _restSize;
        return;
    }
    text->color = {_color.r, _color.g, _color.b, 1 - t * t * t};
    Vec3 at = transform().position() + offset;
    if (!_still) {
        const float settle = (1 - t) * (1 - t) * (1 - t);
        text->pixelSize = _restSize * (1 + pop * settle);
        at.y += rise * (1 - (1 - t) * (1 - t));
    }
    text->transform().SetPosition(at);
}

}  // namespace Vorn
