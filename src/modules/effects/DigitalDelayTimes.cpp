// The four-lane instance of the lanes' exp2 is inlined here alone (to the end of this file), so no call
// passes a wide vector across a boundary whose convention the clones would read differently.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "modules/effects/DigitalDelay.h"

#include "dsp/FastMaths.h"
#include "dsp/FloatLanes.h"
#include "modules/effects/EffectTiming.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tessivane
{
namespace
{
#if defined(__clang__)
// clang refuses any call that passes a 32-byte vector in code built without AVX, inlined or not: with
// clang, two lanes at a time and no clones.
using WideDoubles = double __attribute__ ((vector_size (16)));
using WideLongs = std::int64_t __attribute__ ((vector_size (16)));
#else
using WideDoubles = double __attribute__ ((vector_size (32)));
using WideLongs = std::int64_t __attribute__ ((vector_size (32)));
#endif
constexpr int wideLanes = (int)(sizeof (WideDoubles) / sizeof (double));
using WideFloats = float __attribute__ ((vector_size (sizeof (WideDoubles) / 2)));

// std::clamp's steps in every lane (the values are finite).
[[gnu::always_inline]] inline WideDoubles clampLanes (WideDoubles x, double low, double high) noexcept
{
    const WideDoubles lows = WideDoubles{} + low, highs = WideDoubles{} + high;
    return x < lows ? lows : (highs < x ? highs : x);
}

} // namespace

// Neither clone may contract a multiply and an add into one rounding (AVX2 alone brings no fused
// multiply-add), so both give the scalar results.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__ ((target_clones ("avx2", "default")))
#endif
void freeDelayTargets (const float* control, int count, float freeTime, double sampleRate, double* out) noexcept
{
    int k = 0;
    for (; k + wideLanes <= count; k += wideLanes)
    {
        WideFloats values;
        std::memcpy (&values, control + k, sizeof (values));
        const auto x = __builtin_convertvector(values, WideDoubles);
        const WideDoubles seconds =
            (double)freeTime * fastExp2OfDoubleLanes<WideDoubles, WideLongs> (clampLanes (x, -8.0, 8.0));
        const WideDoubles samples = sampleRate * clampLanes (seconds, 0.001, 2.0);
        const WideDoubles one = WideDoubles{} + 1.0;
        // std::max (1, samples): 1 unless samples is larger.
        const WideDoubles target = one < samples ? samples : one;
        std::memcpy (out + k, &target, sizeof (target));
    }
    for (; k < count; ++k)
        out[k] =
            delayTargetSamples (effectTiming::delaySeconds (false, 0.0f, freeTime, control[k], 1.0, 120.0), sampleRate);
}
} // namespace tessivane
