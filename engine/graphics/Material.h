#pragma once

#include "engine/core/Math.h"
#include "engine/core/Resource.h"

#include <memory>
#include <set>
#include <string>

namespace Engine {

// Surface colour of a mesh. Shared between renderers until one asks for its own copy.
class Material : public Resource {
public:
    Color color;
    Color emissionColor{0, 0, 0, 1};
    // Symbol drawn on cube faces (0 none), so colours can be told apart without seeing hue.
    int mark = 0;

    void Serialize(Archive& a) override;

    void SetColor(const std::string& property, Color value);
    Color GetColor(const std::string& property) const;
    void EnableKeyword(const std::string& keyword) { _keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { _keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.count(keyword) > 0; }

private:
    std::set<std::string> _keywords;
};

}  // namespace Engine
