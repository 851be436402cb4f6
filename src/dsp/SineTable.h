#pragma once

#include <array>

namespace tessivane
{
// One sine cycle in 2048 steps plus a closing entry, so that a linearly interpolated read at any
// index below 2048 never wraps; the cosine is the read at index + 512.
inline constexpr int sineTableSteps = 2048;
using SineTable = std::array<float, sineTableSteps + 1>;

// The process-wide table, built on first use (thread-safe) and never freed: entry k is
// sin(2 pi k / 2048), computed in double and stored as float.
const SineTable& sharedSineTable() noexcept;
} // namespace tessivane
