#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/shop/CosmeticItem.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class Material;
class MeshRenderer;
class TrailRenderer;
}  // namespace Engine

namespace Vorn {

class CosmeticsCatalogue;

// Puts the worn items on the player's racer: the hat's pieces on the mount above the helmet,
// the outfit's colour on the cloth under the armour, the trail behind the feet. Everything it
// touches is drawn only (no collider, no body, no Random draw, no object made or destroyed),
// so what is worn never changes a race.
class Wardrobe : public Engine::Component {
public:
    void Serialize(Engine::Archive& a) override;
    void OnCreate() override;
    void OnFrame() override;

    const CosmeticsCatalogue* Catalogue() const { return _catalogue.get(); }
    // What the save says is worn.
    void DressFromSave();
    // At most one item of each kind; a kind without one shows the racer's own look.
    void Dress(const std::vector<const CosmeticItem*>& items);
    // The saved look with `item` in place of the worn one of its kind.
    void Preview(const CosmeticItem& item);
    const CosmeticItem* Shown(CosmeticKind kind) const { return _shown[static_cast<std::size_t>(kind)]; }

private:
    void PutOnHat(const CosmeticItem* item);
    void PutOnOutfit(const CosmeticItem* item);
    void PutOnTrail(const CosmeticItem* item);

    std::shared_ptr<CosmeticsCatalogue> _catalogue;
    Engine::Ref<Engine::GameObject> _hat;  // its children are the pieces, each with a MeshRenderer
    std::vector<Engine::Ref<Engine::MeshRenderer>> _cloth;
    Engine::Ref<Engine::TrailRenderer> _trail;
    std::vector<std::shared_ptr<Engine::Material>> _ownCloth;
    std::array<const CosmeticItem*, 3> _shown{};
    Engine::Vec3 _lastPosition{0, 0, 0};
    bool _placed = false;
};

}  // namespace Vorn
