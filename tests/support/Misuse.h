#pragma once

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

// A caller's bug: in a build with asserts the statement stops the program, saying `message` (a
// regular expression); elsewhere the statement logs it as a warning and returns.
#define VORN_EXPECT_MISUSE(statement, message)                                                  \
    do {                                                                                        \
        if constexpr (::Engine::AssertsEnabled) {                                               \
            GTEST_FLAG_SET(death_test_style, "threadsafe");                                     \
            EXPECT_DEATH(statement, message);                                                   \
        } else {                                                                                \
            ::Engine::LogCapture misuseLog;                                                     \
            statement;                                                                          \
            EXPECT_TRUE(misuseLog.Contains(::Engine::LogLevel::Warning, message)) << (message); \
        }                                                                                       \
    } while (false)
