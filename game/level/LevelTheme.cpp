#include "game/level/LevelTheme.h"

#include "engine/core/Archive.h"
#include "engine/graphics/Material.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace Vorn {

using namespace Engine;

namespace {

constexpr std::array<std::string_view, 7> kFields = {"type",     "skyTop", "skyHorizon", "fogColor",
                                                     "fogStart", "fogEnd", "palette"};

bool InRange(const Color& c) {
    for (float v : {c.r, c.g, c.b, c.a})
        if (!(v >= 0 && v <= 1)) return false;
    return true;
}

// Reading: each of `fields` is there, so a theme left incomplete is named rather than drawn in defaults.
void RequirePresent(Archive& a, std::initializer_list<const char*> fields) {
    for (const char* field : fields)
        a.Require(a.Node().contains(field), field, std::string("a field '") + field + "' (it is missing)");
}

}  // namespace

void LevelTheme::Paint::Serialize(Archive& a) {
    if (a.Reading()) RequirePresent(a, {"material", "color"});
    a("material", material)("color", color);
    if (!a.Reading() || a.Failed()) return;
    a.Require(material != nullptr, "material", "a material \"materials/Name\"");
    a.Require(InRange(color), "color", "a colour with every channel in 0…1");
}

void LevelTheme::Serialize(Archive& a) {
    if (a.Reading()) {
        // A misspelt field is named as such, before the field it was meant to be is found missing.
        for (auto it = a.Node().begin(); it != a.Node().end(); ++it)
            if (std::find(kFields.begin(), kFields.end(), it.key()) == kFields.end())
                a.Require(false, it.key(),
                          "no field '" + it.key() + "': a theme has " +
                              "skyTop, skyHorizon, fogColor, fogStart, fogEnd and palette");
        RequirePresent(a, {"skyTop", "skyHorizon", "fogColor", "fogStart", "fogEnd", "palette"});
    }
    a("skyTop", skyTop)("skyHorizon", skyHorizon)("fogColor", fogColor)("fogStart", fogStart)("fogEnd", fogEnd);
    a("palette", palette);
    if (!a.Reading() || a.Failed()) return;
    for (auto [field, color] : {std::pair{"skyTop", skyTop}, {"skyHorizon", skyHorizon}, {"fogColor", fogColor}})
        a.Require(InRange(color), field, "a colour with every channel in 0…1");
    a.Require(fogStart > 0, "fogStart", "a distance in metres, more than 0");
    for (std::size_t i = 0; i < palette.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            a.Require(palette[i].material != palette[j].material, "palette/" + std::to_string(i),
                      "one colour per material, not a second for " + palette[i].material->resourceName());
    a.Require(fogEnd > fogStart, "fogEnd", fmt::format("a distance beyond fogStart ({:g} m)", fogStart));
}

}  // namespace Vorn
