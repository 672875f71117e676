/*
 * Connects libFuzzer to DataFileInput: the assets are prepared once at start-up, then each input's
 * bytes go to Run.
 */
#include "fuzz/inputs/DataFileInput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vorn::Fuzz::DataFileInput::Prepare(VORN_ASSETS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Vorn::Fuzz::DataFileInput::Run({reinterpret_cast<const char*>(data), size});
    return 0;
}
