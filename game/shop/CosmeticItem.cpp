#include "game/shop/CosmeticItem.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Vorn {

namespace {
constexpr std::array<std::string_view, 3> kKindNames = {"hat", "outfit", "trail"};
constexpr std::array<std::string_view, 4> kMeshes = {"Cube", "Sphere", "Cylinder", "Capsule"};
// A hat stays a hat: no piece wider, deeper or taller than this.
constexpr float kLargestPart = 0.6f;
constexpr std::size_t kLongestId = 32;

bool IsSavedId(const std::string& id) {
    return !id.empty() && id.size() <= kLongestId && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}
}  // namespace

std::string_view CosmeticKindName(CosmeticKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

std::optional<CosmeticKind> ParseCosmeticKind(std::string_view name) {
    for (std::size_t i = 0; i < kKindNames.size(); ++i)
        if (kKindNames[i] == name) return static_cast<CosmeticKind>(i);
    return std::nullopt;
}

void CosmeticPart::Serialize(Engine::Archive& a) {
    a("mesh", mesh)("position", position)("scale", scale)("rotation", rotation);
    if (!a.Reading() || a.Failed()) return;
    a.Require(std::find(kMeshes.begin(), kMeshes.end(), mesh) != kMeshes.end(), "mesh",
              "\"Cube\", \"Sphere\", \"Cylinder\" or \"Capsule\"");
    // The built-in cylinder and capsule are 2 m tall at scale 1, the others 1 m.
    const Engine::Vec3 size = scale * Engine::Vec3(1, mesh == "Cylinder" || mesh == "Capsule" ? 2 : 1, 1);
    for (int axis = 0; axis < 3; ++axis)
        a.Require(size[axis] > 0 && size[axis] <= kLargestPart, "scale",
                  fmt::format("a piece above 0 and at most {} m along each axis", kLargestPart));
    // The mount sits on the helmet's top: a piece reaching lower would cover the racer's colour.
    a.Require(position.y - size.y / 2 >= 0, "position", "a piece resting on the helmet (its bottom at y 0 or above)");
}

void CosmeticItem::Serialize(Engine::Archive& a) {
    std::string kindName(CosmeticKindName(kind));
    a("id", id)("name", name)("kind", kindName)("price", price)("color", color);
    a("parts", parts)("trailTime", trailTime)("trailWidth", trailWidth);
    if (!a.Reading() || a.Failed()) return;
    a.Require(IsSavedId(id), "id", "1 to 32 lower-case letters, digits or '-'");
    a.Require(!name.empty(), "name", "a name the shop shows");
    auto parsed = ParseCosmeticKind(kindName);
    a.Require(parsed.has_value(), "kind", "\"hat\", \"outfit\" or \"trail\"");
    if (!parsed) return;
    kind = *parsed;
    a.Require(price >= 1 && price <= 1000000, "price", "a price of 1 to 1000000 coins");
    a.Require(color.a == 1, "color", "an opaque colour (alpha 1)");
    if (kind == CosmeticKind::Hat)
        a.Require(!parts.empty() && parts.size() <= kMostParts, "parts",
                  "1 to " + std::to_string(kMostParts) + " pieces for a hat");
    else
        a.Require(parts.empty(), "parts", "no pieces: only a hat has them");
    a.Require(trailTime > 0 && trailTime <= 2, "trailTime", "0 to 2 seconds, above 0");
    a.Require(trailWidth > 0 && trailWidth <= 0.5f, "trailWidth", "0 to 0.5 m, above 0");
}

}  // namespace Vorn
