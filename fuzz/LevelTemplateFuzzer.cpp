/*
 * Connects libFuzzer to LevelTemplateInput: preparation happens once at start-up, and the problems
 * Run returns are dropped.
 */
#include "fuzz/inputs/LevelTemplateInput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vorn::Fuzz::LevelTemplateInput::Prepare(VORN_ASSETS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Vorn::Fuzz::LevelTemplateInput::Run({reinterpret_cast<const char*>(data), size});
    return 0;
}
