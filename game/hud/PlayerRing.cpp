#include "game/hud/PlayerRing.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"
#include "game/hud/RacerColour.h"
#include "game/racers/Character.h"

namespace Vorn {

using namespace Engine;

void PlayerRing::Serialize(Archive& a) { a("glow", glow); }

void PlayerRing::OnBeforeFirstFrame() {
    const Character* racer = GetComponentInParent<Character>();
    if (!racer) return;
    const Color colour = RacerColour::Of(racer->CollectableBlockType());
    auto* mesh = GetComponent<MeshRenderer>();
    if (!mesh) return;
    Material& material = mesh->material();
    material.color = colour;
    material.SetColor("_EmissionColor", Color{colour.r * glow, colour.g * glow, colour.b * glow, 1});
    material.EnableKeyword("_EMISSION");
}

}  // namespace Vorn
