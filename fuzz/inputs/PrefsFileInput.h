#pragma once

#include <string>
#include <string_view>

namespace Vorn::Fuzz {

// One fuzzed preferences file, opened with PrefsStore in a folder of its own and read back.
// Whatever the bytes, the store must open (the file moved aside if damaged), answer every
// read and keep a value written after.
class PrefsFileInput {
public:
    // What happened to the file: "read" or "moved aside". Aborts on a broken promise.
    static std::string Run(std::string_view bytes);
};

}  // namespace Vorn::Fuzz
