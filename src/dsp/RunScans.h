#pragma once

// Tests over a run of values that the kinds make once a run, eight values at a time in lanes (two SSE
// registers, or one AVX register where the processor has AVX2) with one look at the result at the end:
// a control that holds all run costs a fraction of a loop that tests and branches at every value.
namespace tessivane
{
// Whether each of the `count` values equals `value` (as == tells: a NaN equals nothing).
bool allEqualTo (const float* values, int count, float value) noexcept;

// Whether each of the `count` values is above `threshold` if `above`, and not above it if not.
bool allOnOneSide (const float* values, int count, float threshold, bool above) noexcept;
} // namespace tessivane
