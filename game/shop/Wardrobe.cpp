#include "game/shop/Wardrobe.h"

#include "engine/core/Archive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "framework/core/Framework.h"
#include "game/shop/CosmeticsCatalogue.h"
#include "game/shop/ShopLedger.h"

#include <glm/geometric.hpp>

namespace Vorn {

namespace {
// Farther than a racer runs in a frame: the racer was put somewhere (the podium), and a
// ribbon from where it was would cross the screen.
constexpr float kJump = 2.0f;
}  // namespace

void Wardrobe::Serialize(Engine::Archive& a) {
    a("catalogue", _catalogue)("hat", _hat)("cloth", _cloth)("trail", _trail);
}

void Wardrobe::OnCreate() {
    _ownCloth.clear();
    for (const auto& renderer : _cloth) _ownCloth.push_back(renderer ? renderer->sharedMaterial : nullptr);
    DressFromSave();
}

void Wardrobe::OnFrame() {
    const Engine::Vec3 here = transform().position();
    if (_placed && _trail && glm::length(here - _lastPosition) > kJump) _trail->Clear();
    _lastPosition = here;
    _placed = true;
}

void Wardrobe::DressFromSave() {
    if (!_catalogue) return;
    Dress(ShopLedger(Zarvik::Framework::Prefs(), *_catalogue).WornItems());
}

void Wardrobe::Dress(const std::vector<const CosmeticItem*>& items) {
    _shown.fill(nullptr);
    for (const CosmeticItem* item : items)
        if (item) _shown[static_cast<std::size_t>(item->kind)] = item;
    PutOnHat(Shown(CosmeticKind::Hat));
    PutOnOutfit(Shown(CosmeticKind::Outfit));
    PutOnTrail(Shown(CosmeticKind::Trail));
}

void Wardrobe::Preview(const CosmeticItem& item) {
    if (!_catalogue) return;
    std::vector<const CosmeticItem*> items = ShopLedger(Zarvik::Framework::Prefs(), *_catalogue).WornItems();
    std::erase_if(items, [&item](const CosmeticItem* worn) { return worn->kind == item.kind; });
    items.push_back(&item);
    Dress(items);
}

void Wardrobe::PutOnHat(const CosmeticItem* item) {
    if (!_hat) return;
    Engine::Transform& mount = _hat->transform();
    for (std::size_t i = 0; i < mount.childCount(); ++i) {
        Engine::Transform& piece = mount.GetChild(i);
        auto* renderer = piece.gameObject().GetComponent<Engine::MeshRenderer>();
        if (!renderer) continue;
        const bool used = item && i < item->parts.size();
        if (used) {
            const CosmeticPart& part = item->parts[i];
            renderer->mesh = part.mesh;
            renderer->material().color = item->color;
            piece.SetLocalPosition(part.position);
            piece.SetLocalScale(part.scale);
            piece.SetLocalRotation(Engine::QuatFromEuler(part.rotation));
        }
        renderer->SetEnabled(used);
    }
}

void Wardrobe::PutOnOutfit(const CosmeticItem* item) {
    for (std::size_t i = 0; i < _cloth.size(); ++i) {
        Engine::MeshRenderer* renderer = _cloth[i].Get();
        if (!renderer) continue;
        if (item)
            renderer->material().color = item->color;
        else
            renderer->SetSharedMaterial(_ownCloth[i]);
    }
}

void Wardrobe::PutOnTrail(const CosmeticItem* item) {
    if (!_trail) return;
    if (item) {
        _trail->startColor = item->color;
        _trail->time = item->trailTime;
        _trail->width = item->trailWidth;
    }
    _trail->Clear();
    _trail->SetEnabled(item != nullptr);
}

}  // namespace Vorn
