#pragma once

#include <fmt/format.h>

#include <string_view>

namespace Engine {

// On in Debug and the sanitizer builds (VORN_ASSERTS), off in release builds.
#ifdef VORN_ASSERTS
inline constexpr bool AssertsEnabled = true;
#else
inline constexpr bool AssertsEnabled = false;
#endif

// Logs the place, the broken condition and why it matters as an error, then stops the program.
[[noreturn]] void AssertionFailed(const char* file, int line, std::string_view condition, std::string_view message);

}  // namespace Engine

// A contract the caller broke: a development build stops at it, a release build does not even
// evaluate it. The message is a format string and its arguments.
#ifdef VORN_ASSERTS
#define VORN_ASSERT(condition, ...) \
    ((condition) ? void(0) : ::Engine::AssertionFailed(__FILE__, __LINE__, #condition, ::fmt::format(__VA_ARGS__)))
#else
#define VORN_ASSERT(condition, ...) ((void)sizeof(!(condition)))
#endif
