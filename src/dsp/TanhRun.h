#pragma once

namespace tessivane
{
// fastTanh (FastMaths.h) of `count` values (`out` may be `in`), the same results to the bit, eight at a
// time in one register where the processor has AVX2 (chosen when the program loads), else in two.
void fastTanhRun (const float* in, float* out, int count) noexcept;
} // namespace tessivane
