#pragma once

// Eight channels' runs laid side by side for SIMD lanes (sample i of channel v at [i * 8 + v]) and taken
// apart again, eight samples at a time (SSE2 everywhere, AVX2 where the processor has it).
namespace tessivane
{
inline constexpr int sideBySideWidth = 8;

// Channel v's `count` samples from runs[v] (null: silence) into `sideBySide`.
void layEightSideBySide (float* sideBySide, const float* const* runs, int count) noexcept;

// Channel v's `count` samples from `sideBySide` into runs[v] (null: not wanted).
void takeEightApart (const float* sideBySide, float* const* runs, int count) noexcept;
} // namespace tessivane
