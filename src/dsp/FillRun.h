#pragma once

namespace tessivane
{
// `count` copies of `value` into `out`, eight at a time (one store with AVX2, chosen when the program
// loads, else two): what std::fill_n writes, in fewer steps than the compiler's loop takes.
void fillRun (float* out, int count, float value) noexcept;
} // namespace tessivane
