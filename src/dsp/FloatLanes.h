#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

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

// The floats at `from` as a vector of any width of floats, and a vector back to memory: unaligned, as
// memcpy reads and writes them. Always inlined, as every helper here that takes a vector.
template <typename Floats>
[[gnu::always_inline]] inline Floats loadLanes (const float* from) noexcept
{
    Floats lanes;
    std::memcpy (&lanes, from, sizeof (lanes));
    return lanes;
}

template <typename Floats>
[[gnu::always_inline]] inline void storeLanes (float* to, Floats lanes) noexcept
{
    std::memcpy (to, &lanes, sizeof (lanes));
}

// x with its sign bit cleared in every lane, its sign bits into `sign` (`Bits` the integers of x's
// width), so that a result worked out on the magnitude can take the sign back.
template <typename Values, typename Bits>
[[gnu::always_inline]] inline Values magnitudeOfLanes (Values x, Bits& sign) noexcept
{
    using Lane = std::remove_cvref_t<decltype (std::declval<Bits>()[0])>;
    const Bits signBit = Bits{} + (Lane)(std::uint64_t{1} << (sizeof (Lane) * 8 - 1));
    const Bits bits = (Bits)x;
    sign = bits & signBit;
    return (Values)(bits & ~signBit);
}

// 2^f for the fraction part f (-0.5 .. 0.5) of fastExp2's argument, in every lane (a float is one lane;
// any width of float vector works): the Taylor series of e^(f ln 2) to the seventh power, whose
// truncation stays below 6e-9.
template <typename Floats>
[[gnu::always_inline]] inline Floats exp2OfFractionLanes (Floats f) noexcept
{
    Floats p = Floats{} + 1.5252733804e-5f;
    p = p * f + 1.5403530393e-4f;
    p = p * f + 1.3333558146e-3f;
    p = p * f + 9.6181291076e-3f;
    p = p * f + 5.5504108665e-2f;
    p = p * f + 2.4022650696e-1f;
    p = p * f + 6.9314718056e-1f;
    return p * f + 1.0f;
}

// fastExp2 (FastMaths.h) in every lane of a vector of any width (`Ints` the integers of that width), for
// x within -126 .. 127 (the caller holds it there): the same result as fastExp2, to the bit. Always
// inlined, as fastTanhOfLanes below is.
template <typename Floats, typename Ints>
[[gnu::always_inline]] inline Floats fastExp2OfLanes (Floats x) noexcept
{
    constexpr float rounder = 12582912.0f;
    const Floats whole = (x + rounder) - rounder;
    const Floats f = x - whole;
    const Floats p = exp2OfFractionLanes (f);
    const Floats scale = (Floats)((__builtin_convertvector(whole, Ints) + 127) << 23);
    return p * scale;
}

// fastLog2 (FastMaths.h) in every lane of a vector of any width, for normal positive finite x (the
// caller holds it there): the same result as fastLog2, to the bit.
template <typename Floats, typename Ints>
[[gnu::always_inline]] inline Floats fastLog2OfLanes (Floats x) noexcept
{
    const Ints bits = (Ints)x;
    const Ints mantissaBits = (bits & 0x007fffff) | 0x3f800000;
    const Floats mantissa = (Floats)mantissaBits; // 1 .. 2
    const Ints high = mantissa > 1.41421356f;     // -1 where the mantissa is halved
    const Floats m = high ? mantissa * 0.5f : mantissa;
    const Ints exponent = ((bits >> 23) & 0xff) - 127 - high;
    const Floats s = (m - 1.0f) / (m + 1.0f);
    const Floats s2 = s * s;
    Floats p = Floats{} + 0.32059889f;
    p = p * s2 + 0.41219858f;
    p = p * s2 + 0.57707801f;
    p = p * s2 + 0.96179669f;
    p = p * s2 + 2.88539008f;
    return __builtin_convertvector(exponent, Floats) + p * s;
}

// 2^f for the fraction part f (-0.5 .. 0.5) of fastExp2's double argument, in every lane (a double is
// one lane; any width of double vector works): the Taylor series of e^(f ln 2) to the twelfth power,
// whose truncation stays below 2e-16.
template <typename Doubles>
[[gnu::always_inline]] inline Doubles exp2OfDoubleFractionLanes (Doubles f) noexcept
{
    Doubles p = Doubles{} + 2.5678435993488196e-11;
    p = p * f + 4.44553827187081e-10;
    p = p * f + 7.054911620801121e-09;
    p = p * f + 1.0178086009239696e-07;
    p = p * f + 1.3215486790144305e-06;
    p = p * f + 1.5252733804059838e-05;
    p = p * f + 0.00015403530393381606;
    p = p * f + 0.0013333558146428441;
    p = p * f + 0.009618129107628477;
    p = p * f + 0.055504108664821576;
    p = p * f + 0.2402265069591007;
    p = p * f + 0.6931471805599453;
    return p * f + 1.0;
}

// 1.5 x 2^52: added to a double of magnitude below 2^51, it leaves no fraction bits, and its low
// mantissa bits hold the nearest whole number as a two's-complement integer.
inline constexpr double exp2DoubleRounder = 6755399441055744.0;

// fastExp2 (double, FastMaths.h) in every lane of a vector of doubles of any width (`Longs` the 64-bit
// integers of that width), for x within -1022 .. 1023 (the caller holds it there): the same result as
// fastExp2, to the bit. The whole part's exponent is taken from the rounded sum's bits, since the
// processors before AVX-512 convert no doubles to 64-bit integers in lanes.
template <typename Doubles, typename Longs>
[[gnu::always_inline]] inline Doubles fastExp2OfDoubleLanes (Doubles x) noexcept
{
    const Doubles rounded = x + exp2DoubleRounder;
    const Doubles whole = rounded - exp2DoubleRounder;
    const Doubles p = exp2OfDoubleFractionLanes (x - whole);
    const Longs wholeBits = (Longs)rounded - (Longs)(Doubles{} + exp2DoubleRounder);
    return p * (Doubles)((wholeBits + 1023) << 52);
}

inline FloatLanes fastExp2Lanes (FloatLanes x) noexcept
{
    return fastExp2OfLanes<FloatLanes, IntLanes> (x);
}

inline FloatLanes fastLog2Lanes (FloatLanes x) noexcept
{
    return fastLog2OfLanes<FloatLanes, IntLanes> (x);
}

// fastTanh (FastMaths.h) in every lane of a vector of any width (`Ints` the integers of that width):
// the same result as fastTanh, to the bit, NaN and the infinities included. Always inlined, so that a
// function compiled for wider registers than the rest of the program never calls an instance whose
// vectors another one passes differently.
template <typename Floats, typename Ints>
[[gnu::always_inline]] inline Floats fastTanhOfLanes (Floats x) noexcept
{
    Ints sign;
    const Floats a = magnitudeOfLanes (x, sign);
    const Floats one = Floats{} + 1.0f;

    // Below 0.25: the odd series to x^11.
    const Floats t = x * x;
    Floats p = Floats{} - 8.8632355e-3f;
    p = p * t + 2.1869489e-2f;
    p = p * t - 5.3968254e-2f;
    p = p * t + 1.3333333e-1f;
    p = p * t - 3.3333333e-1f;
    const Floats series = x + x * t * p;

    // Up to 9: 1 - 2 / (e^(2 |x|) + 1) with the sign of x, e^(2 |x|) as fastExp2 gives it.
    constexpr float rounder = 12582912.0f;
    const Floats y = 2.8853900818f * a;
    const Floats whole = (y + rounder) - rounder;
    const Floats f = y - whole;
    const Floats q = exp2OfFractionLanes (f);
    // (Lanes from 9 on and NaN lanes convert 0: their curve is not used, and no conversion overflows.)
    const Floats wholeUsed = a < 9.0f ? whole : Floats{};
    const Floats scale = (Floats)((__builtin_convertvector(wholeUsed, Ints) + 127) << 23);
    const Floats e = q * scale;
    const Floats fraction = one - 2.0f / (e + one);
    const Floats curve = (Floats)((Ints)fraction | sign);

    // From 9 on: +-1, and NaN stays NaN.
    const Floats unit = (Floats)((Ints)one | sign);
    const Floats beyond = a != a ? x : unit;
    const Floats inside = a < 0.25f ? series : curve;
    return a < 9.0f ? inside : beyond;
}

// The rational function of fastTan (FastMaths.h) for |t| <= pi/4, in every lane of a double or a vector
// of doubles: q, and tan t times q.
inline constexpr double tanFoldAbove = 0.78539816339744830962; // pi/4
// pi/2 in two parts, so that pi/2 - x keeps its precision next to the pole.
inline constexpr double tanHalfPi = 1.5707963267948966, tanHalfPiRest = 6.123233995736766e-17;

template <typename Doubles>
[[gnu::always_inline]] inline void tanRationalOfLanes (Doubles t, Doubles& near, Doubles& q) noexcept
{
    const Doubles z = t * t;
    const Doubles p = (-1.30936939181383777646e4 * z + 1.15351664838587416140e6) * z - 1.79565251976484877988e7;
    q = (((z + 1.36812963470692954678e4) * z - 1.32089234440210967447e6) * z + 2.50083801823357915839e7) * z -
        5.38695755929454629881e7;
    near = t * q + t * z * p;
}

// fastTan (FastMaths.h) in every lane of a vector of doubles of any width (`Longs` the 64-bit integers
// of that width): the same result as fastTan, to the bit. Always inlined, as fastTanhOfLanes is.
template <typename Doubles, typename Longs>
[[gnu::always_inline]] inline Doubles fastTanOfLanes (Doubles x) noexcept
{
    Longs sign, ratioSign;
    const Doubles a = magnitudeOfLanes (x, sign);
    const Longs folded = a > tanFoldAbove;
    const Doubles t = folded ? (tanHalfPi - a) + tanHalfPiRest : a;
    Doubles near, q;
    tanRationalOfLanes (t, near, q);
    const Doubles ratio = magnitudeOfLanes ((folded ? q : near) / (folded ? near : q), ratioSign);
    return (Doubles)((Longs)ratio | sign);
}

inline FloatLanes fastTanhLanes (FloatLanes x) noexcept
{
    return fastTanhOfLanes<FloatLanes, IntLanes> (x);
}
} // namespace tessivane
