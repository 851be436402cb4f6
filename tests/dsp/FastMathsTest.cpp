// The inline exp2, log2 and tanh keep the largest errors their header states, over the whole ranges it
// names (every float bit pattern in steps, so no region goes unchecked), and pass the special values
// through as the library does.

#include "dsp/FastMaths.h"
#include "dsp/FloatLanes.h"
#include "dsp/TanhRun.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace tessivane::fast_maths_test
{
namespace
{
// Calls `check (x)` for float bit patterns from `first` to `last` in steps of `stride`.
template <typename Check>
void overBits (std::uint32_t first, std::uint32_t last, std::uint32_t stride, Check&& check)
{
    for (std::uint64_t bits = first; bits <= last; bits += stride)
        check (std::bit_cast<float> ((std::uint32_t)bits));
}

constexpr std::uint32_t negative = 0x80000000u;

TEST (FastMaths, Exp2StaysWithinItsRelativeErrorFromMinus126To127)
{
    double worst = 0.0;
    const auto check = [&] (float x)
    {
        if (!(x >= -126.0f && x <= 127.0f))
            return;
        const double exact = std::exp2 ((double)x);
        worst = std::max (worst, std::abs ((double)fastExp2 (x) - exact) / exact);
    };
    overBits (0, std::bit_cast<std::uint32_t> (127.0f), 257, check);
    overBits (negative, std::bit_cast<std::uint32_t> (-126.0f), 257, check);
    EXPECT_LT (worst, 2.0e-7);
    EXPECT_EQ (fastExp2 (0.0f), 1.0f);
    EXPECT_EQ (fastExp2 (10.0f), 1024.0f);
}

TEST (FastMaths, DoubleExp2StaysWithinItsRelativeErrorFromMinus1022To1023)
{
    double worst = 0.0;
    for (double x = -1022.0; x <= 1023.0; x += 0.000123457)
    {
        const long double exact = std::exp2 ((long double)x);
        worst = std::max (worst, (double)(std::abs ((long double)fastExp2 (x) - exact) / exact));
    }
    EXPECT_LT (worst, 1.0e-15);
    EXPECT_EQ (fastExp2 (-3.0), 0.125);
    EXPECT_EQ (fastExp2 (-2000.0), 0.0);
    EXPECT_EQ (fastExp2 (2000.0), HUGE_VAL);
    EXPECT_TRUE (std::isnan (fastExp2 (std::nan (""))));
}

TEST (FastMaths, Log2StaysWithinAboutAFloatStepOfItsResultOverEveryNormalNumber)
{
    double worst = 0.0;
    overBits (std::bit_cast<std::uint32_t> (std::numeric_limits<float>::min()),
              std::bit_cast<std::uint32_t> (std::numeric_limits<float>::max()), 257,
              [&] (float x)
              {
                  const double exact = std::log2 ((double)x);
                  worst = std::max (worst, std::abs ((double)fastLog2 (x) - exact) - 1.2e-7 * std::abs (exact));
              });
    EXPECT_LT (worst, 1.0e-7);
    EXPECT_EQ (fastLog2 (1.0f), 0.0f);
    EXPECT_EQ (fastLog2 (1024.0f), 10.0f);
}

TEST (FastMaths, TanhStaysWithinItsRelativeErrorForEveryFiniteNumber)
{
    double worst = 0.0;
    const auto check = [&] (float x)
    {
        const double exact = std::tanh ((double)x);
        if (exact != 0.0)
            worst = std::max (worst, std::abs ((double)fastTanh (x) - exact) / std::abs (exact));
    };
    const auto largest = std::bit_cast<std::uint32_t> (std::numeric_limits<float>::max());
    overBits (1, largest, 257, check);
    overBits (negative | 1, negative | largest, 257, check);
    EXPECT_LT (worst, 6.0e-7);
}

TEST (FastMaths, TanStaysWithinItsRelativeErrorAcrossTheHalfCycle)
{
    long double worst = 0.0L;
    constexpr double halfPi = 1.57079632679489661923;
    for (double x = -halfPi + 1.0e-6; x < halfPi - 1.0e-6; x += 1.17e-6)
    {
        const long double exact = std::tan ((long double)x);
        if (exact != 0.0L)
            worst = std::max (worst, std::abs ((long double)fastTan (x) - exact) / std::abs (exact));
    }
    EXPECT_LT ((double)worst, 1.0e-15);
    EXPECT_EQ (fastTan (0.0), 0.0);
    EXPECT_TRUE (std::signbit (fastTan (-0.0)));

    // A filter's coefficient, rounded to float, is the library's rounded one.
    int differing = 0;
    for (double f = 20.0; f < 21600.0; f *= 1.0001)
        differing +=
            (float)fastTan (std::numbers::pi * f / 48000.0) != (float)std::tan (std::numbers::pi * f / 48000.0);
    EXPECT_LE (differing, 2);
}

// The four-lane tanh, and the tanh of a run (eight at a time and one by one after), give what fastTanh
// gives, to the bit: over float bit patterns of both signs in steps (each lane a different one), at the
// edges of its pieces and at the special values.
TEST (FastMaths, TanhLanesGiveWhatTanhGivesToTheBit)
{
    const auto same = [] (float a, float b)
    { return std::bit_cast<std::uint32_t> (a) == std::bit_cast<std::uint32_t> (b); };
    int mismatches = 0, runMismatches = 0;
    float firstMismatch = 0.0f;
    const auto differs = [&] (float got, float expected)
    { return !same (got, expected) && !(expected != expected && got != got); };
    std::vector<float> run;
    const auto checkRun = [&]
    {
        std::vector<float> results (run.size());
        fastTanhRun (run.data(), results.data(), (int)run.size());
        for (size_t k = 0; k < run.size(); ++k)
            runMismatches += differs (results[k], fastTanh (run[k]));
        run.clear();
    };
    const auto checkLanes = [&] (FloatLanes x)
    {
        const FloatLanes y = fastTanhLanes (x);
        for (int lane = 0; lane < 4; ++lane)
        {
            if (differs (y[lane], fastTanh (x[lane])) && mismatches++ == 0)
                firstMismatch = x[lane];
            run.push_back (x[lane]);
        }
        if (run.size() >= 1003) // eight at a time, then three alone
            checkRun();
    };
    constexpr std::uint32_t stride = 251;
    for (std::uint64_t bits = 0; bits <= 0xffffffffull - 4 * stride; bits += 4 * stride)
    {
        FloatLanes x;
        for (int lane = 0; lane < 4; ++lane)
            x[lane] = std::bit_cast<float> ((std::uint32_t) (bits + (std::uint64_t)lane * stride));
        checkLanes (x);
    }
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float denormal = std::numeric_limits<float>::denorm_min();
    for (const float edge : {0.25f, 9.0f, 1.0e-30f, 0.0f})
        for (const float x : {edge, std::nextafter (edge, 0.0f), std::nextafter (edge, inf)})
            checkLanes (FloatLanes{x, -x, x * 0.5f, -x * 2.0f});
    checkLanes (FloatLanes{inf, -inf, nan, -0.0f});
    const float largest = std::numeric_limits<float>::max();
    checkLanes (FloatLanes{denormal, -denormal, largest, -largest});
    checkRun();
    EXPECT_EQ (mismatches, 0) << "first at " << firstMismatch;
    EXPECT_EQ (runMismatches, 0);
}

// The four-lane exp2 and log2 give in every lane what fastExp2 and fastLog2 give, to the bit, over the
// ranges they serve: every float bit pattern in steps, each lane a different one.
// The tan of two doubles at a time gives what fastTan gives, to the bit: across the half cycle (both
// sides of the fold at pi/4), next to the pole and at zero of either sign.
TEST (FastMaths, TanLanesGiveWhatTanGivesToTheBit)
{
    using Doubles = double __attribute__ ((vector_size (16)));
    using Longs = std::int64_t __attribute__ ((vector_size (16)));
    constexpr double halfPi = 1.5707963267948966, quarterPi = 0.78539816339744830962;
    std::vector<double> xs{
        0.0,     -0.0,      1.0e-300, quarterPi, std::nextafter (quarterPi, 1.0), halfPi, std::nextafter (halfPi, 0.0),
        -halfPi, -quarterPi};
    for (double x = -halfPi; x < halfPi; x += 3.1e-5)
        xs.push_back (x);
    if (xs.size() % 2 != 0)
        xs.push_back (0.5);
    int mismatches = 0;
    for (size_t i = 0; i < xs.size(); i += 2)
    {
        const Doubles y = fastTanOfLanes<Doubles, Longs> (Doubles{xs[i], xs[i + 1]});
        for (int lane = 0; lane < 2; ++lane)
            mismatches +=
                std::bit_cast<std::uint64_t> (y[lane]) != std::bit_cast<std::uint64_t> (fastTan (xs[i + (size_t)lane]));
    }
    EXPECT_EQ (mismatches, 0);
}

// The exp2 of two doubles at a time gives what the double fastExp2 gives, to the bit, over the range it
// serves: both signs, whole numbers and the halves between them (where the rounding of the whole part
// turns), zero of either sign and the ends of the range.
TEST (FastMaths, DoubleExp2LanesGiveWhatExp2GivesToTheBit)
{
    using Doubles = double __attribute__ ((vector_size (16)));
    using Longs = std::int64_t __attribute__ ((vector_size (16)));
    std::vector<double> xs{0.0, -0.0, 1.0e-300, -1.0e-300, -1022.0, 1023.0, 0.5, -0.5, 8.0, -8.0};
    for (double whole = -1022.0; whole <= 1022.0; whole += 1.0)
        for (const double x :
             {whole + 0.5, std::nextafter (whole + 0.5, -2000.0), std::nextafter (whole + 0.5, 2000.0)})
            xs.push_back (x);
    for (double x = -9.0; x < 9.0; x += 1.3e-4)
        xs.push_back (x);
    if (xs.size() % 2 != 0)
        xs.push_back (0.25);
    int mismatches = 0;
    double firstMismatch = 0.0;
    for (size_t i = 0; i < xs.size(); i += 2)
    {
        const Doubles y = fastExp2OfDoubleLanes<Doubles, Longs> (Doubles{xs[i], xs[i + 1]});
        for (int lane = 0; lane < 2; ++lane)
        {
            const double x = xs[i + (size_t)lane];
            if (std::bit_cast<std::uint64_t> (y[lane]) != std::bit_cast<std::uint64_t> (fastExp2 (x)) &&
                mismatches++ == 0)
                firstMismatch = x;
        }
    }
    EXPECT_EQ (mismatches, 0) << "first at " << firstMismatch;
}

TEST (FastMaths, Exp2AndLog2LanesGiveWhatTheScalarsGiveToTheBit)
{
    const auto same = [] (float a, float b)
    { return std::bit_cast<std::uint32_t> (a) == std::bit_cast<std::uint32_t> (b); };
    struct Range
    {
        const char* name;
        FloatLanes (*lanes) (FloatLanes);
        float (*scalar) (float);
        float low, high;
    };
    const Range ranges[] = {
        {"exp2", fastExp2Lanes, fastExp2, 0.0f, 127.0f},
        {"exp2", fastExp2Lanes, fastExp2, -0.0f, -126.0f},
        {"log2", fastLog2Lanes, fastLog2, std::numeric_limits<float>::min(), std::numeric_limits<float>::max()},
    };
    for (const auto& range : ranges)
    {
        int mismatches = 0;
        float firstMismatch = 0.0f;
        const auto first = std::bit_cast<std::uint32_t> (range.low), last = std::bit_cast<std::uint32_t> (range.high);
        constexpr std::uint32_t stride = 61;
        for (std::uint64_t bits = std::min (first, last); bits + 3 * stride <= std::max (first, last);
             bits += 4 * stride)
        {
            FloatLanes x;
            for (int lane = 0; lane < 4; ++lane)
                x[lane] = std::bit_cast<float> ((std::uint32_t) (bits + (std::uint64_t)lane * stride));
            const FloatLanes y = range.lanes (x);
            for (int lane = 0; lane < 4; ++lane)
                if (!same (y[lane], range.scalar (x[lane])) && mismatches++ == 0)
                    firstMismatch = x[lane];
        }
        EXPECT_EQ (mismatches, 0) << range.name << ", first at " << firstMismatch;
    }
}

TEST (FastMaths, SpecialValuesPassAsTheLibraryPassesThem)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float (*function) (float);
        float (*library) (float);
        float x;
    };
    const Case cases[] = {
        {fastExp2, [] (float x) { return std::exp2 (x); }, -inf},
        {fastExp2, [] (float x) { return std::exp2 (x); }, -200.0f},
        {fastExp2, [] (float x) { return std::exp2 (x); }, 200.0f},
        {fastExp2, [] (float x) { return std::exp2 (x); }, inf},
        {fastExp2, [] (float x) { return std::exp2 (x); }, nan},
        {fastLog2, [] (float x) { return std::log2 (x); }, 0.0f},
        {fastLog2, [] (float x) { return std::log2 (x); }, -1.0f},
        {fastLog2, [] (float x) { return std::log2 (x); }, inf},
        {fastLog2, [] (float x) { return std::log2 (x); }, nan},
        {fastLog2, [] (float x) { return std::log2 (x); }, 1.0e-40f},
        {fastTanh, [] (float x) { return std::tanh (x); }, inf},
        {fastTanh, [] (float x) { return std::tanh (x); }, -inf},
        {fastTanh, [] (float x) { return std::tanh (x); }, nan},
        {fastTanh, [] (float x) { return std::tanh (x); }, -0.0f},
        {fastTanh, [] (float x) { return std::tanh (x); }, 1.0e-30f},
    };
    for (const auto& c : cases)
    {
        const float got = c.function (c.x), want = c.library (c.x);
        if (std::isnan (want))
            EXPECT_TRUE (std::isnan (got)) << c.x;
        else if (std::isinf (want) || want == 0.0f)
            EXPECT_EQ (got, want) << c.x;
        else
            EXPECT_NEAR (got, want, 1.0e-6f * std::abs (want)) << c.x;
    }
}
} // namespace
} // namespace tessivane::fast_maths_test
