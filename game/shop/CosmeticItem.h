#pragma once

#include "engine/core/Archive.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

// What an item changes on the racer: something on its helmet, the cloth under its armour,
// or a ribbon behind its feet. A racer wears at most one item of each kind.
enum class CosmeticKind { Hat = 0, Outfit = 1, Trail = 2 };

// "hat", "outfit", "trail": how data files and saves name a kind.
std::string_view CosmeticKindName(CosmeticKind kind);
std::optional<CosmeticKind> ParseCosmeticKind(std::string_view name);

// One piece of a hat, in the hat mount's space (its origin on top of the helmet).
struct CosmeticPart {
    std::string mesh = "Cube";
    Engine::Vec3 position{0, 0, 0};
    Engine::Vec3 scale{1, 1, 1};
    Engine::Vec3 rotation{0, 0, 0};  // degrees

    void Serialize(Engine::Archive& a);
};

// An item of the shop as its data file gives it.
struct CosmeticItem {
    static constexpr std::size_t kMostParts = 4;  // the hat mount's parts

    std::string id;  // saved: lower-case letters, digits and '-'
    std::string name;
    CosmeticKind kind = CosmeticKind::Hat;
    int price = 0;
    Engine::Color color{1, 1, 1, 1};
    std::vector<CosmeticPart> parts;  // hats only
    float trailTime = 0.5f;           // trails only: seconds a point of the ribbon lasts
    float trailWidth = 0.25f;

    void Serialize(Engine::Archive& a);
};

}  // namespace Vorn
