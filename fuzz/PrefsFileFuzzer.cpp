/*
 * Connects libFuzzer to PrefsFileInput, which needs no initializer because it makes its folder on
 * first use.
 */
#include "fuzz/inputs/PrefsFileInput.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Vorn::Fuzz::PrefsFileInput::Run({reinterpret_cast<const char*>(data), size});
    return 0;
}
