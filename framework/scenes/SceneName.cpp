/*
 * Converts between SceneName values and scene names through one table.
 */
#include "framework/scenes/SceneName.h"

#include <array>

namespace Zarvik {

namespace {
// Indexed by the enum's value, so a new SceneName needs its name at the same position, and the
// array size raised.
constexpr std::array<std::string_view, 2> Names = {"InitScene", "Level"};
}

std::string SceneNameToString(SceneName sceneName) {
    auto index = static_cast<std::size_t>(sceneName);
    return index < Names.size() ? std::string(Names[index]) : std::to_string(static_cast<int>(sceneName));
}

std::optional<SceneName> ParseSceneName(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<SceneName>(i);
    return std::nullopt;
}

}  // namespace Zarvik
