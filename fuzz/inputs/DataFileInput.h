#pragma once

#include <string>
#include <string_view>

namespace Vorn::Fuzz {

// One fuzzed data file, tried as a template, a settings record and a scene in a fresh world
// on a scratch copy of the assets. A template that loads is also instantiated and stepped.
class DataFileInput {
public:
    // Types registered and the scratch assets made; call once before Run.
    static void Prepare(const std::string& assetRoot);
    // The loaders' messages, one per failed load ("" when all three loaded). Aborts when a
    // load fails with no message.
    static std::string Run(std::string_view bytes);
};

}  // namespace Vorn::Fuzz
