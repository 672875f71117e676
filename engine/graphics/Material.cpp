/*
 * Saves and loads a material's colours, and picks between the two by property name.
 */
#include "engine/graphics/Material.h"

#include "engine/core/Archive.h"

namespace Engine {

void Material::Serialize(Archive& a) {
    // Of the keyword set only this one is archived, as a bool, so reading has to turn it back into
    // a keyword.
    bool emission = IsKeywordEnabled("_EMISSION");
    a("color", color)("emissionColor", emissionColor)("emission", emission)("mark", mark);
    if (a.Reading()) {
        if (emission)
            EnableKeyword("_EMISSION");
        else
            DisableKeyword("_EMISSION");
    }
}

// Any name but _EmissionColor means the base colour.
void Material::SetColor(const std::string& property, Color value) {
    if (property == "_EmissionColor")
        emissionColor = value;
    else
        color = value;
}

Color Material::GetColor(const std::string& property) const {
    return property == "_EmissionColor" ? emissionColor : color;
}

}  // namespace Engine
