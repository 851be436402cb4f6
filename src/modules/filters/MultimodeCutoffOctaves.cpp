#include "modules/filters/MultimodeCutoffOctaves.h"

#include "base/FiniteValues.h"
#include "dsp/FastMaths.h"
#include "engine/interface/RunLength.h"

#include <algorithm>
#include <cstring>
#include <limits>

// The lane helpers take eight-float vectors; they are inlined, so no call passes one across a boundary
// whose convention the clones would read differently.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace tessivane
{
namespace
{
#if defined(__clang__)
// clang refuses an eight-float vector in code built without AVX, inlined or not, so its default clone
// could not be built: with clang, four lanes at a time and no clones.
using Floats = float __attribute__ ((vector_size (16)));
#else
using Floats = float __attribute__ ((vector_size (32)));
#endif

// The lesser and the greater of each lane pair, as std::min and std::max pick them.
[[gnu::always_inline]] inline Floats lanesBelow (Floats a, Floats b) noexcept
{
    return b < a ? b : a;
}

[[gnu::always_inline]] inline Floats lanesAbove (Floats a, Floats b) noexcept
{
    return a < b ? b : a;
}
} // namespace

// log2 (cutoff x 2^(4 x)) held within log2 of the limits is 4 x added to log2 of the cutoff and then held:
// log2 is monotonic, so holding the octaves holds the frequency. Five log2s a run, none a sample; eight
// values at a time (one register where the processor has AVX2, a clone chosen when the program loads).
// (The raise is held within 2^-126 .. 2^127, where either end already gives a limit.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__ ((target_clones ("avx2", "default")))
#endif
void cutoffOctavesOf (float cutoff, float lower, float upper, float limit, float* values, int count) noexcept
{
    constexpr int width = (int)(sizeof (Floats) / sizeof (float));
    static_assert (maxRunLength % width == 0);
    std::fill (values + count, values + (count + width - 1) / width * width, 0.0f);
    const float base = finiteOr (cutoff, 20000.0f);
    const Floats baseOctaves = Floats{} + (base > 0.0f ? fastLog2 (base) : -std::numeric_limits<float>::infinity());
    const Floats lowest = Floats{} + fastLog2 (20.0f), highest = Floats{} + fastLog2 (limit);
    const Floats lowerOctaves = Floats{} + fastLog2 (lower), upperOctaves = Floats{} + fastLog2 (upper);
    for (int i = 0; i < count; i += width)
    {
        Floats x;
        std::memcpy (&x, values + i, sizeof (x));
        const Floats raise = lanesAbove (lanesBelow (4.0f * x, Floats{} + 127.0f), Floats{} - 126.0f);
        const Floats octaves = lanesAbove (lanesBelow (baseOctaves + raise, highest), lowest);
        const Floats held = lanesBelow (lanesAbove (octaves, lowerOctaves), upperOctaves);
        std::memcpy (values + i, &held, sizeof (held));
    }
}
} // namespace tessivane
