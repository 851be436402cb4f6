#pragma once

#include "engine/interface/RunLength.h"

#include <cstdint>

// Up to eight filter channels' plain state-variable stages rendered side by side, one channel a SIMD
// lane (SSE2 everywhere, AVX2 where the processor has it). Each lane takes the steps a plain stage's
// sample takes, in the same order, so each channel's output is what its own stage gives, to the bit.
namespace tessivane
{
struct StageLanes
{
    static constexpr int width = 8;

    // Sample i of lane v at [i * width + v]: the input and the output.
    alignas (32) float in[maxRunLength * width];
    alignas (32) float out[maxRunLength * width];
    // The run in segments, in none of which any lane's coefficients change: segment j is `lengths[j]`
    // samples long, and lane v's coefficients of each stage over it are at [j * width + v].
    int segments = 0;
    int lengths[maxRunLength];
    alignas (32) float g1[maxRunLength * width], h1[maxRunLength * width], k1[maxRunLength * width];
    alignas (32) float g2[maxRunLength * width], h2[maxRunLength * width], k2[maxRunLength * width];
    // Each lane's stage states, taken in and handed back.
    alignas (32) float s1[width], s2[width], t1[width], t2[width];
};

// Renders `count` samples (the segments' lengths' sum) of every lane through the first stage (and, with `twoStages`,
// its `output` through the second), `output` 0..3 choosing low, high, band or notch; a result that is not finite gives
// 0 and clears that lane's states from there on. Returns a bit for each lane that was cleared.
std::uint32_t renderStageLanes (StageLanes& lanes, int count, int output, bool twoStages) noexcept;
} // namespace tessivane
