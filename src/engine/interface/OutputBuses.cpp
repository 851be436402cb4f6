#include "engine/interface/OutputBuses.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define TESSIVANE_WHOLE_RUN_FINISH 1
#endif

namespace tessivane
{
namespace
{
float finishedValue (float value, bool noClip) noexcept
{
    if (!std::isfinite (value))
        return 0.0f;
    return noClip ? value : std::clamp (value, -1.0f, 1.0f);
}

// finishedValue without branches, so a loop of it vectorises into few instructions: the same value for
// every input (a value that is not finite fails the bound and becomes 0).
template <bool noClip>
float finishedLane (float value) noexcept
{
    float kept = value;
    if constexpr (!noClip)
    {
        const float below = value < 1.0f ? value : 1.0f;
        kept = below > -1.0f ? below : -1.0f;
    }
    return std::abs (value) <= std::numeric_limits<float>::max() ? kept : 0.0f;
}

// One side of a bus over a run, the clipping and the gain decided once so the loop vectorises (null
// gains: all 1, which leaves every value as it is). Consumes the sums: each is left at 0 for the next
// run (in the same loop, where a separate clear would call memset).
template <bool noClip, bool withGains>
void finishRun (float* __restrict channel, float* __restrict sums, const float* __restrict gains, int count) noexcept
{
    for (int position = 0; position < count; ++position)
    {
        const float sum = sums[position];
        channel[position] = finishedLane<noClip> (withGains ? sum * gains[position] : sum);
        sums[position] = 0.0f;
    }
}

template <bool noClip, bool withGains>
void finishBoth (float* left, float* right, float* lefts, float* rights, const float* gains, int count) noexcept
{
    finishRun<noClip, withGains> (left, lefts, gains, count);
    finishRun<noClip, withGains> (right, rights, gains, count);
}

#if defined(TESSIVANE_WHOLE_RUN_FINISH)
// A whole run of both sides without gains, the common case, where the processor has AVX2: finishedLane as
// the processor's min and max (each returns its second operand when the first is not a number, as the
// selects above do) and one magnitude test for finiteness, the run's length known, so the loop unrolls.
// The same values to the bit as finishPair, which serves every other run and processor.
const bool wholeRunFinishWide = []
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2");
}();

template <bool noClip>
__attribute__ ((target ("avx2"))) void finishWholeRunWide (float* left, float* right, float* lefts,
                                                           float* rights) noexcept
{
    const __m256 magnitudeBits = _mm256_castsi256_ps (_mm256_set1_epi32 (0x7fffffff));
    const __m256 largest = _mm256_set1_ps (std::numeric_limits<float>::max());
    const __m256 one = _mm256_set1_ps (1.0f);
    const __m256 minusOne = _mm256_set1_ps (-1.0f);
    for (int side = 0; side < 2; ++side)
    {
        float* __restrict channel = side == 0 ? left : right;
        float* __restrict sums = side == 0 ? lefts : rights;
        for (int position = 0; position < maxRunLength; position += 8)
        {
            const __m256 sum = _mm256_loadu_ps (sums + position);
            _mm256_storeu_ps (sums + position, _mm256_setzero_ps());
            const __m256 finite = _mm256_cmp_ps (_mm256_and_ps (sum, magnitudeBits), largest, _CMP_LE_OQ);
            const __m256 kept = noClip ? sum : _mm256_max_ps (_mm256_min_ps (sum, one), minusOne);
            _mm256_storeu_ps (channel + position, _mm256_and_ps (kept, finite));
        }
    }
}

#endif

// Both sides of a bus over a run; null gains are all 1. Eight values a step where AVX2 is there.
__attribute__ ((target_clones ("avx2", "default"))) void
finishPair (float* left, float* right, float* lefts, float* rights, const float* gains, int count, bool noClip) noexcept
{
    if (gains == nullptr)
        noClip ? finishBoth<true, false> (left, right, lefts, rights, gains, count)
               : finishBoth<false, false> (left, right, lefts, rights, gains, count);
    else
        noClip ? finishBoth<true, true> (left, right, lefts, rights, gains, count)
               : finishBoth<false, true> (left, right, lefts, rights, gains, count);
}
} // namespace

OutputBusTargets outputBusTargets (juce::AudioBuffer<float>& mainOutput,
                                   const ExtraOutputChannels& extraOutputs) noexcept
{
    OutputBusTargets targets;
    const int mainChannels = mainOutput.getNumChannels();
    if (mainChannels >= 1)
    {
        targets.channels[0] = mainOutput.getWritePointer (0);
        targets.channels[1] = mainChannels >= 2 ? mainOutput.getWritePointer (1) : nullptr;
        targets.present[(size_t)targets.presentCount++] = 0;
    }
    for (int bus = 1; bus < outputBusCount; ++bus)
    {
        auto* left = extraOutputs[(size_t)(bus - 1) * 2];
        if (left == nullptr)
            continue;
        targets.channels[(size_t)bus * 2] = left;
        targets.channels[(size_t)bus * 2 + 1] = extraOutputs[(size_t)(bus - 1) * 2 + 1];
        targets.present[(size_t)targets.presentCount++] = bus;
    }
    return targets;
}

void writeOutputBuses (const OutputBusTargets& targets, BusAccumulators& buses, int sampleIndex,
                       const BusWriteSettings& settings) noexcept
{
    if (settings.hasWetRamp)
    {
        auto& main = buses[0];
        const float x = settings.wet;
        const auto& dry = settings.alignedDry;
        if (x == 0.0f)
        {
            main.value = dry.value;
            main.second = dry.second;
        }
        else
        {
            main.value = (1.0f - x) * dry.value + x * main.value;
            main.second = (1.0f - x) * dry.second + x * main.second;
        }
    }

    for (std::int32_t i = 0; i < targets.presentCount; ++i)
    {
        const int bus = targets.present[(size_t)i];
        // Bus 0 was already blended by the wet ramp; the other buses fade with it.
        const float gain = bus == 0 && settings.hasWetRamp ? 1.0f : settings.wet;
        const auto& sum = buses[(size_t)bus];
        auto* left = targets.channels[(size_t)bus * 2];
        auto* right = targets.channels[(size_t)bus * 2 + 1];
        if (right == nullptr)
        {
            left[sampleIndex] = finishedValue ((sum.value + sum.second) * 0.5f * gain, settings.noClip);
            continue;
        }
        left[sampleIndex] = finishedValue (sum.value * gain, settings.noClip);
        right[sampleIndex] = finishedValue (sum.second * gain, settings.noClip);
    }
}

void writeOutputBusRun (const OutputBusTargets& targets, RunBuses& sums, int start, int count, const float* wet,
                        const StereoRun& alignedDry, const BusWriteSettings& settings) noexcept
{
    // Every Audio Output adds to bus 0: without a host bus to write to, its sums are only cleared.
    if (!targets.has (0))
    {
        sums.left[0].fill (0.0f);
        sums.right[0].fill (0.0f);
    }

    const auto* dryLeft = alignedDry.left.data();
    const auto* dryRight = alignedDry.right.data();
    for (std::int32_t i = 0; i < targets.presentCount; ++i)
    {
        const int bus = targets.present[(size_t)i];
        auto* lefts = sums.left[(size_t)bus].data();
        auto* rights = sums.right[(size_t)bus].data();
        auto* left = targets.channels[(size_t)bus * 2] + start;
        auto* right = targets.channels[(size_t)bus * 2 + 1];

        // Bus 0 is blended by the wet ramp, then written at a gain of 1; the other buses fade with it.
        // Without a ramp the wet values are all 1.
        std::array<float, (size_t)maxRunLength> blendedLeft;
        std::array<float, (size_t)maxRunLength> blendedRight;
        const float* gains = settings.hasWetRamp ? wet : nullptr;
        if (bus == 0 && settings.hasWetRamp)
        {
            for (int position = 0; position < count; ++position)
            {
                const float x = wet[position];
                blendedLeft[(size_t)position] =
                    x == 0.0f ? dryLeft[position] : (1.0f - x) * dryLeft[position] + x * lefts[position];
                blendedRight[(size_t)position] =
                    x == 0.0f ? dryRight[position] : (1.0f - x) * dryRight[position] + x * rights[position];
                lefts[position] = 0.0f;
                rights[position] = 0.0f;
            }
            lefts = blendedLeft.data();
            rights = blendedRight.data();
            gains = nullptr;
        }

        if (right == nullptr)
        {
            for (int position = 0; position < count; ++position)
            {
                left[position] = finishedValue ((lefts[position] + rights[position]) * 0.5f *
                                                    (gains != nullptr ? gains[position] : 1.0f),
                                                settings.noClip);
                lefts[position] = 0.0f;
                rights[position] = 0.0f;
            }
            continue;
        }
#if defined(TESSIVANE_WHOLE_RUN_FINISH)
        if (gains == nullptr && count == maxRunLength && wholeRunFinishWide)
        {
            settings.noClip ? finishWholeRunWide<true> (left, right + start, lefts, rights)
                            : finishWholeRunWide<false> (left, right + start, lefts, rights);
            continue;
        }
#endif
        finishPair (left, right + start, lefts, rights, gains, count, settings.noClip);
    }
}

void clearOutputBuses (juce::AudioBuffer<float>& mainOutput, const ExtraOutputChannels& extraOutputs,
                       int blockLength) noexcept
{
    if (!mainOutput.hasBeenCleared())
        mainOutput.clear();
    for (auto* channel : extraOutputs)
        if (channel != nullptr)
            std::fill (channel, channel + blockLength, 0.0f);
}
} // namespace tessivane
