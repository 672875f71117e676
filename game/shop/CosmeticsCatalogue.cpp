#include "game/shop/CosmeticsCatalogue.h"

#include "engine/core/Archive.h"
#include "engine/graphics/Material.h"

#include <fmt/format.h>

#include <cmath>
#include <set>

namespace Vorn {

namespace {
float Distance(const Engine::Color& a, const Engine::Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}
}  // namespace

void CosmeticsCatalogue::Serialize(Engine::Archive& a) {
    a("keepClearOf", keepClearOf)("clearance", clearance)("items", items);
    if (!a.Reading() || a.Failed()) return;
    a.Require(!keepClearOf.empty(), "keepClearOf", "the racers' colour materials");
    a.Require(clearance > 0 && clearance <= 1, "clearance", "a distance in RGB above 0 and at most 1");
    a.Require(!items.empty(), "items", "at least one item");
    std::set<std::string> ids;
    for (std::size_t i = 0; i < items.size() && !a.Failed(); ++i) {
        const CosmeticItem& item = items[i];
        const std::string field = "items/" + std::to_string(i);
        a.Require(ids.insert(item.id).second, field + "/id", "an id no other item has, not \"" + item.id + "\" again");
        for (std::size_t m = 0; m < keepClearOf.size() && !a.Failed(); ++m) {
            const Engine::Material* racer = keepClearOf[m].get();
            if (!racer) continue;
            a.Require(Distance(item.color, racer->color) >= clearance, field + "/color",
                      fmt::format("a colour at least {} from {} (a racer's colour), not {:.2f} from it", clearance,
                                  racer->resourceName(), Distance(item.color, racer->color)));
        }
    }
}

const CosmeticItem* CosmeticsCatalogue::Find(std::string_view id) const {
    for (const CosmeticItem& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

}  // namespace Vorn
