// The race's float functions against the double ones of the C library rounded to float, which
// are the correctly rounded answers in all but the rarest cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

int32_t Ordered(float x) {
    int32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits < 0 ? std::numeric_limits<int32_t>::min() - bits : bits;
}

int64_t UlpsApart(float a, float b) {
    if (std::isnan(a) && std::isnan(b)) return 0;
    if (a == b) return 0;  // +0 and -0 alike here; signed zeros have their own table
    return std::llabs(static_cast<int64_t>(Ordered(a)) - Ordered(b));
}

struct Function {
    const char* name;
    std::function<float(float, float)> ours;
    std::function<double(double, double)> reference;
    float low, high;            // the first argument's range
    float low2 = 0, high2 = 0;  // the second's, for the functions of two
};

TEST(PortableMathTest, EveryResultIsWithinOneUlpAndAlmostAllAreExact) {
    const std::vector<Function> functions = {
        {"sinf", [](float x, float) { return sinf(x); }, [](double x, double) { return std::sin(x); }, -200, 200},
        {"cosf", [](float x, float) { return cosf(x); }, [](double x, double) { return std::cos(x); }, -200, 200},
        {"tanf", [](float x, float) { return tanf(x); }, [](double x, double) { return std::tan(x); }, -3, 3},
        {"sincosf.sin",
         [](float x, float) {
             float s, c;
             sincosf(x, &s, &c);
             return s;
         },
         [](double x, double) { return std::sin(x); }, -50, 50},
        {"sincosf.cos",
         [](float x, float) {
             float s, c;
             sincosf(x, &s, &c);
             return c;
         },
         [](double x, double) { return std::cos(x); }, -50, 50},
        {"atanf", [](float x, float) { return atanf(x); }, [](double x, double) { return std::atan(x); }, -100, 100},
        {"asinf", [](float x, float) { return asinf(x); }, [](double x, double) { return std::asin(x); }, -1, 1},
        {"acosf", [](float x, float) { return acosf(x); }, [](double x, double) { return std::acos(x); }, -1, 1},
        {"atan2f", [](float y, float x) { return atan2f(y, x); }, [](double y, double x) { return std::atan2(y, x); },
         -10, 10, -10, 10},
        {"exp2f", [](float x, float) { return exp2f(x); }, [](double x, double) { return std::exp2(x); }, -140, 127},
        {"log2f", [](float x, float) { return log2f(x); }, [](double x, double) { return std::log2(x); }, 1e-30f,
         1e30f},
        {"powf", [](float x, float y) { return powf(x, y); }, [](double x, double y) { return std::pow(x, y); }, 0, 20,
         -8, 8},
        {"cbrtf", [](float x, float) { return cbrtf(x); }, [](double x, double) { return std::cbrt(x); }, -1e6, 1e6},
    };
    std::mt19937 generator(7);
    for (const Function& f : functions) {
        SCOPED_TRACE(f.name);
        std::uniform_real_distribution<float> first(f.low, f.high), second(f.low2, f.high2);
        int inexact = 0, worst = 0;
        const int samples = 200000;
        for (int i = 0; i < samples; ++i) {
            // Small arguments too, where the series and the folds meet.
            float x = i % 4 == 0 ? first(generator) * 1e-3f : first(generator);
            float y = second(generator);
            const float ours = f.ours(x, y);
            const float reference = static_cast<float>(f.reference(x, y));
            const int64_t apart = UlpsApart(ours, reference);
            ASSERT_LE(apart, 1) << f.name << "(" << x << ", " << y << ") = " << ours << ", not " << reference;
            inexact += apart != 0;
            worst = std::max<int>(worst, static_cast<int>(apart));
        }
        EXPECT_LT(inexact, samples / 10000) << inexact << " results one ulp off";
    }
}

TEST(PortableMathTest, SpecialArgumentsGiveTheStandardAnswers) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float pi = static_cast<float>(M_PI), half = static_cast<float>(M_PI / 2);
    struct Case {
        const char* what;
        float got, expected;
    };
    const Case cases[] = {
        {"sinf(-0)", sinf(-0.0f), -0.0f},
        {"sinf(inf)", sinf(inf), nan},
        {"cosf(0)", cosf(0.0f), 1.0f},
        {"tanf(-0)", tanf(-0.0f), -0.0f},
        {"atanf(inf)", atanf(inf), half},
        {"atanf(-0)", atanf(-0.0f), -0.0f},
        {"asinf(1)", asinf(1.0f), half},
        {"asinf(-1)", asinf(-1.0f), -half},
        {"asinf(2)", asinf(2.0f), nan},
        {"acosf(1)", acosf(1.0f), 0.0f},
        {"acosf(-1)", acosf(-1.0f), pi},
        {"acosf(0)", acosf(0.0f), half},
        {"atan2f(0, -0)", atan2f(0.0f, -0.0f), pi},
        {"atan2f(-0, 0)", atan2f(-0.0f, 0.0f), -0.0f},
        {"atan2f(-0, -1)", atan2f(-0.0f, -1.0f), -pi},
        {"atan2f(1, 0)", atan2f(1.0f, 0.0f), half},
        {"atan2f(inf, -inf)", atan2f(inf, -inf), static_cast<float>(3 * M_PI / 4)},
        {"atan2f(-1, inf)", atan2f(-1.0f, inf), -0.0f},
        {"exp2f(200)", exp2f(200.0f), inf},
        {"exp2f(-200)", exp2f(-200.0f), 0.0f},
        {"exp2f(3)", exp2f(3.0f), 8.0f},
        {"exp2f(-149)", exp2f(-149.0f), std::ldexp(1.0f, -149)},
        {"log2f(0)", log2f(0.0f), -inf},
        {"log2f(-1)", log2f(-1.0f), nan},
        {"log2f(1024)", log2f(1024.0f), 10.0f},
        {"log2f(inf)", log2f(inf), inf},
        {"powf(nan, 0)", powf(nan, 0.0f), 1.0f},
        {"powf(1, nan)", powf(1.0f, nan), 1.0f},
        {"powf(-2, 3)", powf(-2.0f, 3.0f), -8.0f},
        {"powf(-2, 0.5)", powf(-2.0f, 0.5f), nan},
        {"powf(-0, -3)", powf(-0.0f, -3.0f), -inf},
        {"powf(0, -2)", powf(0.0f, -2.0f), inf},
        {"powf(-0, 3)", powf(-0.0f, 3.0f), -0.0f},
        {"powf(-inf, 3)", powf(-inf, 3.0f), -inf},
        {"powf(-inf, -2)", powf(-inf, -2.0f), 0.0f},
        {"powf(0.5, inf)", powf(0.5f, inf), 0.0f},
        {"powf(-1, inf)", powf(-1.0f, inf), 1.0f},
        {"powf(2, 10)", powf(2.0f, 10.0f), 1024.0f},
        {"powf(10, 40)", powf(10.0f, 40.0f), inf},
        {"powf(-3, 2)", powf(-3.0f, 2.0f), 9.0f},
        {"cbrtf(-27)", cbrtf(-27.0f), -3.0f},
        {"cbrtf(-0)", cbrtf(-0.0f), -0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(c.got)) << c.got;
        } else {
            EXPECT_EQ(c.got, c.expected);
            EXPECT_EQ(std::signbit(c.got), std::signbit(c.expected));
        }
    }
}

}  // namespace
