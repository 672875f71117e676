#pragma once

#include "engine/core/Resource.h"
#include "game/shop/CosmeticItem.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Material;
}

namespace Vorn {

// The shop's items (assets/resources/Cosmetics.json). The racers' own colours are listed so
// that no item comes near one: the block colour stays a racer's identity.
class CosmeticsCatalogue : public Engine::Resource {
public:
    std::vector<std::shared_ptr<Engine::Material>> keepClearOf;
    float clearance = 0.35f;  // least distance in RGB from each of them
    std::vector<CosmeticItem> items;

    void Serialize(Engine::Archive& a) override;

    // None for an id no item has (one dropped from the file after it was bought).
    const CosmeticItem* Find(std::string_view id) const;
};

}  // namespace Vorn
