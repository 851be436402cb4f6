#pragma once

#include "dsp/FloatLanes.h"

#include <bit>
#include <cmath>
#include <cstdint>

// Inline stand-ins for the library's exp2, log2 and tanh on the per-sample paths of the kinds, where a
// call out of line with its special-case handling costs more than the filter step around it. Each
// states its largest error, which the dsp tests check over the whole range named:
// - fastExp2: relative error below 2e-7 for x in -126 .. 127 (0 below, +inf above, NaN stays NaN);
//   in double precision below 1e-15 for x in -1022 .. 1023 (where a delay time must land within a
//   small fraction of a sample);
// - fastLog2: absolute error below 1e-7 + 1.2e-7 |log2 x| for normal x > 0 (about one float step of
//   the result); x <= 0 or NaN gives NaN, 0 gives -inf, +inf gives +inf;
// - fastTanh: relative error below 6e-7 for every finite x, +-1 at the infinities, NaN stays NaN;
// - fastTan (double): relative error below 1e-15 for x in -pi/2 .. pi/2 (a filter's tan (pi f / fs)),
//   so its result rounded to float is the library's rounded result but for a rare last bit.
// None of them touches errno or the floating-point environment, and all give the same result for the
// same argument on every call, so a kind that uses them renders the same to the bit twice over.
namespace tessivane
{
// 2^x.
inline float fastExp2 (float x) noexcept
{
    if (!(x >= -126.0f)) // below the normal range, or NaN
        return x != x ? x : 0.0f;
    if (x > 127.0f)
        return HUGE_VALF;
    // Rounded to the nearest whole number by the float adder itself (1.5 x 2^23 leaves no fraction bits).
    constexpr float rounder = 12582912.0f;
    const float whole = (x + rounder) - rounder;
    const float f = x - whole;               // -0.5 .. 0.5
    const float p = exp2OfFractionLanes (f); // one lane of the lanes' polynomial, step for step
    const auto scale = std::bit_cast<float> ((std::uint32_t) ((int)whole + 127) << 23);
    return p * scale;
}

// 2^x in double precision.
inline double fastExp2 (double x) noexcept
{
    if (!(x >= -1022.0))
        return x != x ? x : 0.0;
    if (x > 1023.0)
        return HUGE_VAL;
    const double whole = (x + exp2DoubleRounder) - exp2DoubleRounder;
    const double p = exp2OfDoubleFractionLanes (x - whole); // one lane of the lanes' series, step for step
    const auto scale = std::bit_cast<double> ((std::uint64_t) ((std::int64_t)whole + 1023) << 52);
    return p * scale;
}

// log2 (x).
inline float fastLog2 (float x) noexcept
{
    if (!(x >= 1.17549435e-38f) || x == HUGE_VALF) // zero, denormals, negatives, NaN and +inf
        return std::log2 (x);
    // x = m 2^e with m in sqrt(1/2) .. sqrt(2); log2 m = 2 atanh (s) / ln 2 with s = (m - 1) / (m + 1).
    const auto bits = std::bit_cast<std::uint32_t> (x);
    int exponent = (int)(bits >> 23) - 127;
    auto mantissa = std::bit_cast<float> ((bits & 0x007fffffu) | 0x3f800000u); // 1 .. 2
    if (mantissa > 1.41421356f)
    {
        mantissa *= 0.5f;
        ++exponent;
    }
    const float s = (mantissa - 1.0f) / (mantissa + 1.0f); // |s| <= 0.1716
    const float s2 = s * s;
    // 2 / ln 2 times s + s^3 / 3 + s^5 / 5 + s^7 / 7 + s^9 / 9: the truncation stays below 3e-9.
    float p = 0.32059889f;
    p = p * s2 + 0.41219858f;
    p = p * s2 + 0.57707801f;
    p = p * s2 + 0.96179669f;
    p = p * s2 + 2.88539008f;
    return (float)exponent + p * s;
}

// tan (x) for x within -pi/2 .. pi/2: a rational function of x^2 (degrees 3 over 4) within pi/4 of 0,
// and tan x = 1 / tan (pi/2 - x) above, so one division serves both.
inline double fastTan (double x) noexcept
{
    const double a = std::abs (x);
    const bool folded = a > tanFoldAbove;
    const double t = folded ? (tanHalfPi - a) + tanHalfPiRest : a;
    double near = 0.0, q = 0.0;
    tanRationalOfLanes (t, near, q);
    return std::copysign (folded ? q / near : near / q, x);
}

// tanh (x).
inline float fastTanh (float x) noexcept
{
    const float a = std::abs (x);
    if (!(a < 9.0f)) // tanh is 1 to the float step beyond 9; NaN stays NaN
        return a != a ? x : std::copysign (1.0f, x);
    if (a < 0.25f)
    {
        // The odd series to x^11: the truncation stays below 3e-10.
        const float t = x * x;
        float p = -8.8632355e-3f;
        p = p * t + 2.1869489e-2f;
        p = p * t - 5.3968254e-2f;
        p = p * t + 1.3333333e-1f;
        p = p * t - 3.3333333e-1f;
        return x + x * t * p;
    }
    const float e = fastExp2 (2.8853900818f * a); // e^(2 |x|)
    return std::copysign (1.0f - 2.0f / (e + 1.0f), x);
}
} // namespace tessivane
