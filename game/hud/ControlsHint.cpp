#include "game/hud/ControlsHint.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/race/RaceServices.h"

namespace Vorn {

using namespace Engine;

namespace {
constexpr int kTaughtLevels = 2;
}

void ControlsHint::Serialize(Archive& a) { a("keysOnly", keysOnly)("touchOnly", touchOnly); }

bool ControlsHint::ShownOnLevel(int savedLevel) { return savedLevel >= 0 && savedLevel < kTaughtLevels; }

void ControlsHint::OnEnable() {
    if (!ShownOnLevel(RaceServices::SavedLevel())) {
        gameObject().SetActive(false);
        return;
    }
    OnFrame();
}

// A finger may first touch the screen while the page is up: the hint changes at once.
void ControlsHint::OnFrame() {
    const Kind kind = For(Input::Of(world()).TouchSeen());
    if (!_chosen || kind != _kind) Show(kind);
}

void ControlsHint::Show(Kind kind) {
    _kind = kind;
    _chosen = true;
    for (const auto& object : keysOnly)
        if (GameObject* o = object.Get()) o->SetActive(kind == Kind::Keys);
    for (const auto& object : touchOnly)
        if (GameObject* o = object.Get()) o->SetActive(kind == Kind::Touch);
}

}  // namespace Vorn
