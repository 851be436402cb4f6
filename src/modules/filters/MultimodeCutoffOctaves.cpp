#include "modules/filters/MultimodeCutoffOctaves.h"

#include "base/FiniteValues.h"
#include "engine/interface/RunLength.h"

// The eight-lane instances of the lanes' exp2 and log2 are inlined here alone, so no call passes a wide
// vector across a boundary whose convention the clones would read differently.
#pragma GCC diagnostic ignored "-Wpsabi"
#include "dsp/FloatLanes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tessivane
{
namespace
{
#if defined(__clang__)
// clang refuses any call that passes an eight-float vector in code built without AVX, inlined or not,
// so its default clone could not be built: with clang, four lanes at a time and no clones.
using WideFloats = FloatLanes;
using WideInts = IntLanes;
#else
using WideFloats = float __attribute__ ((vector_size (32)));
using WideInts = std::int32_t __attribute__ ((vector_size (32)));
#endif

// The lesser and the greater of each lane pair, as std::min and std::max pick them.
[[gnu::always_inline]] inline WideFloats lanesBelow (WideFloats a, WideFloats b) noexcept
{
    return b < a ? b : a;
}

[[gnu::always_inline]] inline WideFloats lanesAbove (WideFloats a, WideFloats b) noexcept
{
    return a < b ? b : a;
}
} // namespace

// Eight at a time in one register where the processor has AVX2 (a clone chosen when the program loads),
// else in two; neither clone contracts a multiply and an add into one rounding. (The exponent is held
// within -126 .. 127, where either end already gives the cutoff's limit.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__ ((target_clones ("avx2", "default")))
#endif
void cutoffOctavesOf (float cutoff, float lower, float upper, float limit, float* values, int count) noexcept
{
    constexpr int width = (int)(sizeof (WideFloats) / sizeof (float));
    static_assert (maxRunLength % width == 0);
    std::fill (values + count, values + (count + width - 1) / width * width, 0.0f);
    const WideFloats base = WideFloats{} + finiteOr (cutoff, 20000.0f);
    const WideFloats highest = WideFloats{} + limit, lowest = WideFloats{} + 20.0f;
    const WideFloats lowerLimit = WideFloats{} + lower, upperLimit = WideFloats{} + upper;
    for (int i = 0; i < count; i += width)
    {
        WideFloats x;
        std::memcpy (&x, values + i, sizeof (x));
        const WideFloats exponent = lanesAbove (lanesBelow (4.0f * x, WideFloats{} + 127.0f), WideFloats{} - 126.0f);
        const WideFloats raised = base * fastExp2OfLanes<WideFloats, WideInts> (exponent);
        const WideFloats hz = lanesAbove (lanesBelow (raised, highest), lowest);
        const WideFloats clamped = lanesBelow (lanesAbove (hz, lowerLimit), upperLimit);
        const WideFloats octaves = fastLog2OfLanes<WideFloats, WideInts> (clamped);
        std::memcpy (values + i, &octaves, sizeof (octaves));
    }
}
} // namespace tessivane
