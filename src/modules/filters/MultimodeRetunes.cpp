#include "modules/filters/MultimodeRetunes.h"

#include "dsp/FastMaths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tessivane
{
namespace
{
// Two doubles: with the four floats of FloatLanes, what every x86-64 processor holds in one register.
using DoubleLanes = double __attribute__ ((vector_size (16)));
using LongLanes = std::int64_t __attribute__ ((vector_size (16)));

[[gnu::always_inline]] inline FloatLanes loadLanes (const float* from) noexcept
{
    FloatLanes lanes;
    std::memcpy (&lanes, from, sizeof (lanes));
    return lanes;
}

[[gnu::always_inline]] inline void storeLanes (float* to, FloatLanes lanes) noexcept
{
    std::memcpy (to, &lanes, sizeof (lanes));
}

// tan (radiansPerHz x cutoff) of four cutoffs, in double precision and rounded to float.
[[gnu::always_inline]] inline FloatLanes tangentsOf (FloatLanes cutoffs, double radiansPerHz) noexcept
{
    const DoubleLanes low = radiansPerHz * __builtin_convertvector (__builtin_shufflevector (cutoffs, cutoffs, 0, 1), DoubleLanes);
    const DoubleLanes high = radiansPerHz * __builtin_convertvector (__builtin_shufflevector (cutoffs, cutoffs, 2, 3), DoubleLanes);
    using TwoFloats = float __attribute__ ((vector_size (8)));
    const TwoFloats lowTangents = __builtin_convertvector (fastTanOfLanes<DoubleLanes, LongLanes> (low), TwoFloats);
    const TwoFloats highTangents = __builtin_convertvector (fastTanOfLanes<DoubleLanes, LongLanes> (high), TwoFloats);
    return __builtin_shufflevector (lowTangents, highTangents, 0, 1, 2, 3);
}
} // namespace

void retuneDesigns (Retunes& retunes, int count, float lower, float upper, double radiansPerHz, float firstDamping,
                    float secondDamping) noexcept
{
    constexpr int width = 4;
    count = std::clamp (count, 0, mostRetunes);
    if (count == 1)
    {
        // One design (a run of a sample or two) costs less without the lanes.
        const float hz = fastExp2 (retunes.log2Cutoffs[0]);
        const float cutoff = std::clamp (std::isfinite (hz) ? hz : 20000.0f, lower, upper);
        const auto g = (float)fastTan (radiansPerHz * (double)cutoff);
        retunes.hz[0] = hz;
        retunes.cutoffs[0] = cutoff;
        retunes.tangents[0] = g;
        retunes.firstH[0] = 1.0f / (g * g + firstDamping * g + 1.0f);
        retunes.secondH[0] = 1.0f / (g * g + secondDamping * g + 1.0f);
        return;
    }
    // Unused lanes work on a cutoff inside the limits, so that none of them divides by zero.
    std::fill (retunes.log2Cutoffs + count, retunes.log2Cutoffs + (count + width - 1) / width * width, 10.0f);
    for (int d = 0; d < count; d += width)
    {
        const FloatLanes x = loadLanes (retunes.log2Cutoffs + d);
        FloatLanes hz = fastExp2Lanes (x);
        // The lanes' exp2 holds for -126 .. 127 only: a log2 outside (or NaN) takes the scalar's way.
        for (int lane = 0; lane < width; ++lane)
            if (!(x[lane] >= -126.0f && x[lane] <= 127.0f))
                hz[lane] = fastExp2 (x[lane]);
        storeLanes (retunes.hz + d, hz);

        // std::clamp's steps in every lane; a frequency that is not finite counts as 20 kHz.
        const IntLanes finite = (hz - hz) == everyLane (0.0f);
        const FloatLanes frequency = finite ? hz : everyLane (20000.0f);
        const FloatLanes low = everyLane (lower), high = everyLane (upper);
        const FloatLanes cutoff = frequency < low ? low : (high < frequency ? high : frequency);
        storeLanes (retunes.cutoffs + d, cutoff);

        const FloatLanes g = tangentsOf (cutoff, radiansPerHz);
        storeLanes (retunes.tangents + d, g);
        const FloatLanes one = everyLane (1.0f);
        storeLanes (retunes.firstH + d, one / (g * g + firstDamping * g + one));
        storeLanes (retunes.secondH + d, one / (g * g + secondDamping * g + one));
    }
}
} // namespace tessivane
