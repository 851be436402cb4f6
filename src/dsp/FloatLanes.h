#pragma once

#include <cstdint>

// Four floats worked on together (one SSE register on x86-64, the compiler's portable vector type
// elsewhere), for the kinds that run the same steps on several channels at once: the stereo pair of an
// effect, say, in lanes 0 and 1. Each lane's operations are the scalar code's operations on floats, in
// the same order, so a lane gives the same float as the scalar code, to the bit.
namespace tessivane
{
using FloatLanes = float __attribute__ ((vector_size (16)));
using IntLanes = std::int32_t __attribute__ ((vector_size (16)));

// `value` in every lane (a constant one folds into one constant of four lanes).
constexpr FloatLanes everyLane (float value) noexcept
{
    return FloatLanes{value, value, value, value};
}

// 2^f for the fraction part f of fastExp2's argument, in every lane: its polynomial, step for step.
inline FloatLanes exp2OfFractionLanes (FloatLanes f) noexcept
{
    FloatLanes p = everyLane (1.5252733804e-5f);
    p = p * f + everyLane (1.5403530393e-4f);
    p = p * f + everyLane (1.3333558146e-3f);
    p = p * f + everyLane (9.6181291076e-3f);
    p = p * f + everyLane (5.5504108665e-2f);
    p = p * f + everyLane (2.4022650696e-1f);
    p = p * f + everyLane (6.9314718056e-1f);
    return p * f + everyLane (1.0f);
}

// fastExp2 (FastMaths.h) in every lane, for x within -126 .. 127 (the caller holds it there): the same
// result as fastExp2, to the bit.
inline FloatLanes fastExp2Lanes (FloatLanes x) noexcept
{
    constexpr float rounder = 12582912.0f;
    const FloatLanes whole = (x + everyLane (rounder)) - everyLane (rounder);
    const FloatLanes f = x - whole;
    const FloatLanes p = exp2OfFractionLanes (f);
    const FloatLanes scale = (FloatLanes) ((__builtin_convertvector (whole, IntLanes) + 127) << 23);
    return p * scale;
}

// fastLog2 (FastMaths.h) in every lane, for normal positive finite x (the caller holds it there): the
// same result as fastLog2, to the bit.
inline FloatLanes fastLog2Lanes (FloatLanes x) noexcept
{
    const IntLanes bits = (IntLanes) x;
    const IntLanes mantissaBits = (bits & 0x007fffff) | 0x3f800000;
    const FloatLanes mantissa = (FloatLanes) mantissaBits; // 1 .. 2
    const IntLanes high = mantissa > everyLane (1.41421356f); // -1 where the mantissa is halved
    const FloatLanes m = high ? mantissa * everyLane (0.5f) : mantissa;
    const IntLanes exponent = ((bits >> 23) & 0xff) - 127 - high;
    const FloatLanes s = (m - everyLane (1.0f)) / (m + everyLane (1.0f));
    const FloatLanes s2 = s * s;
    FloatLanes p = everyLane (0.32059889f);
    p = p * s2 + everyLane (0.41219858f);
    p = p * s2 + everyLane (0.57707801f);
    p = p * s2 + everyLane (0.96179669f);
    p = p * s2 + everyLane (2.88539008f);
    return __builtin_convertvector (exponent, FloatLanes) + p * s;
}

// fastTanh (FastMaths.h) in every lane: the same result as fastTanh, to the bit, NaN and the
// infinities included.
inline FloatLanes fastTanhLanes (FloatLanes x) noexcept
{
    const IntLanes signBit = IntLanes{} + (std::int32_t)0x80000000u;
    const IntLanes bits = (IntLanes) x;
    const IntLanes sign = bits & signBit;
    const FloatLanes a = (FloatLanes) (bits & ~signBit);

    // Below 0.25: the odd series to x^11.
    const FloatLanes t = x * x;
    FloatLanes p = everyLane (-8.8632355e-3f);
    p = p * t + everyLane (2.1869489e-2f);
    p = p * t - everyLane (5.3968254e-2f);
    p = p * t + everyLane (1.3333333e-1f);
    p = p * t - everyLane (3.3333333e-1f);
    const FloatLanes series = x + x * t * p;

    // Up to 9: 1 - 2 / (e^(2 |x|) + 1) with the sign of x, e^(2 |x|) as fastExp2 gives it.
    constexpr float rounder = 12582912.0f;
    const FloatLanes y = everyLane (2.8853900818f) * a;
    const FloatLanes whole = (y + everyLane (rounder)) - everyLane (rounder);
    const FloatLanes f = y - whole;
    const FloatLanes q = exp2OfFractionLanes (f);
    // (Lanes from 9 on and NaN lanes convert 0: their curve is not used, and no conversion overflows.)
    const FloatLanes wholeUsed = a < everyLane (9.0f) ? whole : FloatLanes{};
    const FloatLanes scale = (FloatLanes) ((__builtin_convertvector (wholeUsed, IntLanes) + 127) << 23);
    const FloatLanes e = q * scale;
    const FloatLanes fraction = everyLane (1.0f) - everyLane (2.0f) / (e + everyLane (1.0f));
    const FloatLanes curve = (FloatLanes) ((IntLanes) fraction | sign);

    // From 9 on: +-1, and NaN stays NaN.
    const FloatLanes one = (FloatLanes) ((IntLanes) everyLane (1.0f) | sign);
    const FloatLanes beyond = a != a ? x : one;
    const FloatLanes inside = a < everyLane (0.25f) ? series : curve;
    return a < everyLane (9.0f) ? inside : beyond;
}
} // namespace tessivane
