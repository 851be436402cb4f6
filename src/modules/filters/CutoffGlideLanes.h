#pragma once

#include "engine/interface/RunLength.h"

#include <cstdint>

// Up to eight filter channels' cutoff glides over one run side by side, one channel a SIMD lane (SSE2
// everywhere, AVX2 where the processor has it). Each lane takes the steps of LinearRamp::followTargetsWith
// with a reciprocal step, in the same order, so each glide stands where its own ramp would, to the bit.
namespace tessivane
{
struct CutoffGlideLanes
{
    static constexpr int width = 8;

    // Sample i of lane v at [i * width + v]: the target the glide is given, and where it stands after
    // the sample.
    alignas (32) float targets[maxRunLength * width];
    alignas (32) float values[maxRunLength * width];
    // Each lane's ramp (LinearRamp's fields), taken in and handed back; its length (at least 1) and the
    // reciprocal its steps multiply by.
    alignas (32) float current[width], target[width], step[width], reciprocal[width];
    alignas (32) std::int32_t steps[width], length[width];
};

// Every lane's glide over `count` samples: at each sample a target that differs from the ramp's
// (rampTargetsDiffer) restarts it toward that target over `length` samples, then it moves one sample on.
// With `shared` (not null) every lane's target of sample i is shared[i], and `targets` is not read.
void glideCutoffLanes (CutoffGlideLanes& lanes, int count, const float* shared) noexcept;
} // namespace tessivane
