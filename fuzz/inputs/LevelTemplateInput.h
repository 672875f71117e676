#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Fuzz {

// One fuzzed level template, loaded beside the real assets and checked by LevelValidator in
// a world of its own.
class LevelTemplateInput {
public:
    // Types registered and the scratch assets made; call once before Run.
    static void Prepare(const std::string& assetRoot);
    // The load error, or the validator's problems; empty when the level is sound.
    static std::vector<std::string> Run(std::string_view bytes);
};

}  // namespace Vorn::Fuzz
