#pragma once

#include "dsp/SincInterpolation.h"

#include <cmath>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#define TESSIVANE_WIDE_SINC_SUMS 1
#include <immintrin.h>
#endif

// The steps every windowed-sinc read shares, whichever way it weighs its taps: the rounding of the
// fraction into the table, the division by the weights and the mix with the linear read.
namespace tessivane::sinc_steps
{
// std::llround without the library call, for values from 0 up to 2^52 (halves away from zero).
inline std::int64_t roundedHalfAway (double value) noexcept
{
    if (!(value >= 0.0 && value < 4503599627370496.0))
        return std::llround (value);
    const auto whole = (std::int64_t)value;
    return whole + (value - (double)whole >= 0.5 ? 1 : 0);
}

// The sums divided by their weights (silence where the weights cancel).
inline PlaybackValue sincOf (const SincRead::Sums& sums) noexcept
{
    if (sums.weights == 0.0)
        return {};
    return {(float)(sums.left / sums.weights), (float)(sums.right / sums.weights)};
}

// The sinc value mixed with the linear read from frame i toward `next` by the kernel's quality.
inline PlaybackValue mixedWithLinear (PlaybackValue sinc, float q, const float* left, const float* right, int i,
                                      int next, double d) noexcept
{
    if (q >= 1.0f)
        return sinc;
    const auto linear = [d] (const float* channel, int a, int b)
    { return (float)((double)channel[a] + d * ((double)channel[b] - (double)channel[a])); };
    const float linearLeft = linear (left, i, next), linearRight = linear (right, i, next);
    return {linearLeft + q * (sinc.left - linearLeft), linearRight + q * (sinc.right - linearRight)};
}

#if defined(TESSIVANE_WIDE_SINC_SUMS)
// Whether this processor has AVX2 and FMA, for the sums in eight float lanes (found when the program
// loads).
bool wideSumsPresent() noexcept;
#endif
} // namespace tessivane::sinc_steps
