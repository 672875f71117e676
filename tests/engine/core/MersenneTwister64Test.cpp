#include "engine/core/MersenneTwister64.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using Engine::MersenneTwister64;

namespace {

std::string StandardText(const std::mt19937_64& engine) {
    std::ostringstream out;
    out << engine;
    return out.str();
}

TEST(MersenneTwister64Test, DrawsAndWritesWhatTheStandardEngineDoes) {
    for (std::uint64_t seed : {0ull, 7ull, 12345ull, 18446744073709551615ull}) {
        SCOPED_TRACE(seed);
        MersenneTwister64 ours(seed);
        std::mt19937_64 standard(seed);
        EXPECT_EQ(ours.Text(), StandardText(standard));
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(ours(), standard()) << "draw " << i;
        EXPECT_EQ(ours.Text(), StandardText(standard));
    }
}

TEST(MersenneTwister64Test, AStateReadBackDrawsOnTheSame) {
    MersenneTwister64 original(42);
    for (int i = 0; i < 500; ++i) original();
    auto copy = MersenneTwister64::FromText(original.Text());
    ASSERT_TRUE(copy);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ((*copy)(), original());
}

TEST(MersenneTwister64Test, TextThatIsNotAWholeStateIsRefused) {
    const std::string whole = MersenneTwister64(3).Text();
    const std::string shortOfOne = whole.substr(0, whole.rfind(' '));
    const std::string cases[] = {
        "", "7", shortOfOne, whole + " 1", whole.substr(0, whole.rfind(' ')) + " 313", "x" + whole, whole + "x"};
    for (const std::string& text : cases) EXPECT_FALSE(MersenneTwister64::FromText(text)) << text.substr(0, 40);
}

}  // namespace
