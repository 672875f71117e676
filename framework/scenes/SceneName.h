#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Zarvik {

// Value names are the scene names of the build.
enum class SceneName { InitScene = 0, Level = 1 };

// The value's name; a number that is no member gives its decimal digits.
std::string SceneNameToString(SceneName sceneName);
// Exact, case-sensitive.
std::optional<SceneName> ParseSceneName(std::string_view name);

}  // namespace Zarvik
