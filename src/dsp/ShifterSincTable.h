#pragma once

#include <array>

namespace tessivane
{
// Windowed-sinc kernels for reading a ring at a fractional delay, as the Live pitch shifter does: 13
// cut-off rows (0.2 to 0.96 of Nyquist, so a shift upwards can leave out what would alias), each with
// 65 fractional positions (j / 64) of 32 taps; tap k weighs the ring entry k - 15 samples from the
// integer delay. Every kernel sums to one.
inline constexpr int shifterSincRows = 13;
inline constexpr int shifterSincPhases = 65;
inline constexpr int shifterSincTaps = 32;
using ShifterSincKernel = std::array<float, shifterSincTaps>;
using ShifterSincTable = std::array<std::array<ShifterSincKernel, shifterSincPhases>, shifterSincRows>;

// Fills `table` with the kernels: row r has the cut-off 0.2 + 0.76 r / 12, and tap k of phase j is a
// Blackman-windowed sinc at (k - 15) - j / 64.
void buildShifterSincTable (ShifterSincTable& table) noexcept;

// The process-wide table, built on first use (thread-safe) and never freed.
const ShifterSincTable& sharedShifterSincTable() noexcept;
} // namespace tessivane
