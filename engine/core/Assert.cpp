#include "engine/core/Assert.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {

void AssertionFailed(const char* file, int line, std::string_view condition, std::string_view message) {
    std::string text = fmt::format("{}:{}: assertion '{}' failed: {}", file, line, condition, message);
    Log::Error(text);
    // Also straight to stderr: a test's log capture would swallow the one line that says why the
    // program stopped.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace Engine
