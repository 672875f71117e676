// The float functions of <cmath> that the race calls, its own and Bullet's: sines, arcs,
// powers and roots. Standard libraries differ in their last bits (the desktop's and the
// browser's do), which moves a racer after a few hundred frames; these are computed in double
// from basic arithmetic alone, which every IEEE machine does alike, and rounded once. Being
// the executable's own definitions, they also serve the shared libraries it loads.
// No <cmath> here: C libraries declare these names differently (noexcept or not), and these
// definitions must be the only declarations the file sees.
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
// pi/2 in two parts, the first with 33 bits, so k * kHalfPiHigh is exact for |k| < 2^20.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kSqrt3 = 1.73205080756887719318e+00;
constexpr double kSixthPi = 5.23598775598298815659e-01;
constexpr double kTanTwelfthPi = 2.67949192431122695700e-01;
constexpr double kLn2 = 6.93147180559945286227e-01;
constexpr double kInverseLn2 = 1.44269504088896338700e+00;
constexpr double kSqrtHalf = 7.07106781186547572737e-01;
// Reduction by multiples of pi/2 is exact enough below this; larger angles are not a race's.
constexpr double kLargestReduced = 1.0e6;

float Nan() { return std::numeric_limits<float>::quiet_NaN(); }
bool IsNan(float x) { return __builtin_isnan(x); }
bool IsInf(float x) { return __builtin_isinf(x); }
bool SignBit(double x) { return __builtin_signbit(x); }
double Abs(double x) { return __builtin_fabs(x); }
float Abs(float x) { return __builtin_fabsf(x); }
double Sqrt(double x) { return __builtin_sqrt(x); }

uint64_t Bits(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}
double FromBits(uint64_t bits) {
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}
// 2^k for a normal double's range of k.
double Power2(int k) { return FromBits(static_cast<uint64_t>(k + 1023) << 52); }
// x = m * 2^e with m in [0.5, 1), for positive normal x.
double Fraction(double x, int& e) {
    const uint64_t bits = Bits(x);
    e = static_cast<int>((bits >> 52) & 0x7ff) - 1022;
    return FromBits((bits & ~(uint64_t{0x7ff} << 52)) | (uint64_t{1022} << 52));
}

// Nearest integer, ties to even, for |x| < 2^51: no rounding mode or library involved.
double Nearest(double x) {
    constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
    return (x + kShift) - kShift;
}

// sin and cos of |r| <= pi/4 by their series, to about 1e-15.
double SinSeries(double r) {
    const double z = r * r;
    return r * (1.0 + z * (-1.0 / 6 +
                           z * (1.0 / 120 + z * (-1.0 / 5040 + z * (1.0 / 362880 + z * (-1.0 / 39916800 +
                                                                                        z * (1.0 / 6227020800.0)))))));
}
double CosSeries(double r) {
    const double z = r * r;
    return 1.0 +
           z * (-1.0 / 2 +
                z * (1.0 / 24 +
                     z * (-1.0 / 720 + z * (1.0 / 40320 + z * (-1.0 / 3628800 +
                                                               z * (1.0 / 479001600 + z * (-1.0 / 87178291200.0)))))));
}

// x = quadrant * pi/2 + r, |r| <= pi/4 (a little more at the far end).
double Reduce(double x, int& quadrant) {
    const double k = Nearest(x * kTwoOverPi);
    quadrant = static_cast<int>(static_cast<int64_t>(k) & 3);
    return (x - k * kHalfPiHigh) - k * kHalfPiLow;
}

void SinCos(float x, double& s, double& c) {
    const double d = x;
    if (Abs(d) > kLargestReduced) {
        s = __builtin_sin(d);
        c = __builtin_cos(d);
        return;
    }
    int quadrant = 0;
    const double r = Reduce(d, quadrant);
    const double sr = SinSeries(r), cr = CosSeries(r);
    switch (quadrant) {
        case 0: s = sr, c = cr; break;
        case 1: s = cr, c = -sr; break;
        case 2: s = -sr, c = -cr; break;
        default: s = -cr, c = sr; break;
    }
}

// atan of 0 <= t <= 1: folded below tan(pi/12), then its series to about 1e-17.
double AtanUnit(double t) {
    double offset = 0.0;
    if (t > kTanTwelfthPi) {
        t = (t * kSqrt3 - 1.0) / (t + kSqrt3);
        offset = kSixthPi;
    }
    const double z = t * t;
    double sum = 0.0;
    for (int n = 25; n >= 3; n -= 2) sum = (sum + (((n / 2) & 1) ? -1.0 : 1.0) / n) * z;
    return offset + t * (1.0 + sum);
}

// atan2 of finite, not both zero, magnitudes: in [0, pi].
double AtanOfRatio(double y, double x) {
    const double ay = Abs(y), ax = Abs(x);
    const double a = ay <= ax ? AtanUnit(ay / ax) : kHalfPi - AtanUnit(ax / ay);
    return x < 0 ? kPi - a : a;
}

// 2^t for finite t, |t| < 2^51, to about 1e-16.
double Exp2(double t) {
    const double k = Nearest(t);
    const double g = (t - k) * kLn2;  // |g| <= ln2 / 2
    double sum = 1.0;
    for (int n = 14; n >= 1; --n) sum = 1.0 + sum * g / n;
    return sum * Power2(static_cast<int>(k));
}

// log2 of finite positive x, to about 1e-16 relative.
double Log2(double x) {
    int e = 0;
    double m = Fraction(x, e);  // [0.5, 1)
    if (m < kSqrtHalf) {
        m *= 2.0;
        --e;
    }
    const double s = (m - 1.0) / (m + 1.0);  // |s| <= 0.172
    const double z = s * s;
    double sum = 0.0;
    for (int n = 21; n >= 3; n -= 2) sum = (sum + 1.0 / n) * z;
    const double ln = 2.0 * s * (1.0 + sum);
    return e + ln * kInverseLn2;
}

bool IsEvenInteger(float y) {
    if (Abs(y) >= 16777216.0f) return true;  // every float this large is an even integer
    const auto whole = static_cast<int64_t>(y);
    return static_cast<float>(whole) == y && whole % 2 == 0;
}

bool IsOddInteger(float y) {
    if (Abs(y) >= 16777216.0f) return false;  // 2^24 and above are all even
    const auto whole = static_cast<int64_t>(y);
    return static_cast<float>(whole) == y && whole % 2 != 0;
}

}  // namespace

extern "C" {

float sinf(float x) {
    if (IsNan(x) || IsInf(x)) return x - x;
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(s);
}

float cosf(float x) {
    if (IsNan(x) || IsInf(x)) return x - x;
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(c);
}

void sincosf(float x, float* sine, float* cosine) {
    if (IsNan(x) || IsInf(x)) {
        *sine = *cosine = x - x;
        return;
    }
    double s, c;
    SinCos(x, s, c);
    *sine = static_cast<float>(s);
    *cosine = static_cast<float>(c);
}

float tanf(float x) {
    if (IsNan(x) || IsInf(x)) return x - x;
    double s, c;
    SinCos(x, s, c);
    return static_cast<float>(s / c);
}

float atan2f(float y, float x) {
    if (IsNan(x) || IsNan(y)) return x + y;
    const double sign = SignBit(y) ? -1.0 : 1.0;
    if (IsInf(y)) {
        if (IsInf(x)) return static_cast<float>(sign * (SignBit(x) ? 3.0 * kPi / 4 : kPi / 4));
        return static_cast<float>(sign * kHalfPi);
    }
    if (IsInf(x)) return static_cast<float>(SignBit(x) ? sign * kPi : sign * 0.0);
    if (y == 0.0f) return static_cast<float>(SignBit(x) ? sign * kPi : sign * 0.0);
    if (x == 0.0f) return static_cast<float>(sign * kHalfPi);
    return static_cast<float>(sign * AtanOfRatio(y, x));
}

float atanf(float x) {
    if (IsNan(x)) return x;
    if (IsInf(x)) return static_cast<float>(SignBit(x) ? -kHalfPi : kHalfPi);
    if (x == 0.0f) return x;
    const double a = Abs(static_cast<double>(x));
    const double r = a <= 1.0 ? AtanUnit(a) : kHalfPi - AtanUnit(1.0 / a);
    return static_cast<float>(x < 0 ? -r : r);
}

float asinf(float x) {
    if (IsNan(x)) return x;
    if (Abs(x) > 1.0f) return Nan();
    if (x == 0.0f) return x;
    const double d = x;
    const double across = Sqrt((1.0 - d) * (1.0 + d));  // exact product for a float d
    if (across == 0.0) return static_cast<float>(x < 0 ? -kHalfPi : kHalfPi);
    return static_cast<float>(x < 0 ? -AtanOfRatio(d, across) : AtanOfRatio(d, across));
}

float acosf(float x) {
    if (IsNan(x)) return x;
    if (Abs(x) > 1.0f) return Nan();
    const double d = x;
    const double across = Sqrt((1.0 - d) * (1.0 + d));
    if (across == 0.0) return x > 0 ? 0.0f : static_cast<float>(kPi);
    if (d == 0.0) return static_cast<float>(kHalfPi);
    return static_cast<float>(AtanOfRatio(across, d));
}

float exp2f(float x) {
    if (IsNan(x)) return x;
    if (x > 128.0f) return std::numeric_limits<float>::infinity();
    if (x < -160.0f) return 0.0f;
    return static_cast<float>(Exp2(x));
}

float log2f(float x) {
    if (IsNan(x)) return x;
    if (x < 0.0f) return Nan();
    if (x == 0.0f) return -std::numeric_limits<float>::infinity();
    if (IsInf(x)) return x;
    return static_cast<float>(Log2(x));
}

float powf(float x, float y) {
    if (y == 0.0f || x == 1.0f) return 1.0f;
    if (IsNan(x) || IsNan(y)) return x + y;
    const bool oddPower = IsOddInteger(y);
    const bool negative = SignBit(x) && oddPower;
    const float inf = std::numeric_limits<float>::infinity();
    if (IsInf(y)) {
        const float a = Abs(x);
        if (a == 1.0f) return 1.0f;
        return (a > 1.0f) == (y > 0) ? inf : 0.0f;
    }
    if (x == 0.0f) {
        if (y < 0) return negative ? -inf : inf;
        return negative ? x : 0.0f;
    }
    if (IsInf(x)) {
        const float magnitude = y > 0 ? inf : 0.0f;
        return negative ? -magnitude : magnitude;
    }
    if (x < 0 && !IsOddInteger(y) && !IsEvenInteger(y)) return Nan();
    const double t = static_cast<double>(y) * Log2(Abs(static_cast<double>(x)));
    double r;
    if (t > 129.0)
        r = std::numeric_limits<double>::infinity();
    else if (t < -160.0)
        r = 0.0;
    else
        r = Exp2(t);
    return static_cast<float>(negative ? -r : r);
}

float cbrtf(float x) {
    if (IsNan(x) || IsInf(x) || x == 0.0f) return x;
    const double a = Abs(static_cast<double>(x));
    double r = Exp2(Log2(a) / 3.0);
    r -= (r * r * r - a) / (3.0 * r * r);  // one Newton step: the rest of the digits
    return static_cast<float>(x < 0 ? -r : r);
}

}  // extern "C"
