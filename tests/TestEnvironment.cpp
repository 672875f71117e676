#include <cstdlib>

namespace {

// Tests never reach the machine's sound card; a variable already set wins.
const bool kSilentDrivers = [] {
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

}  // namespace
