#pragma once

#include <array>

// Two-times resampling by polyphase half-band filters in double precision: two chains of first-order
// all-pass sections (y = a x + s; s = x - a y). Up-sampling feeds one input to both chains and emits
// chain A's output, then chain B's; down-sampling feeds the later of two samples to chain A and the
// earlier to chain B and emits their mean. Three fixed designs, for the stages of an eight-times
// oversampler: 1 <-> 2 (the steepest), 2 <-> 4 and 4 <-> 8.
namespace tessivane
{
enum class HalfBandStage
{
    once = 0,   // 1 <-> 2
    twice = 1,  // 2 <-> 4
    thrice = 2  // 4 <-> 8
};

struct PolyphaseHalfBandState
{
    std::array<double, 4> pathA{}, pathB{};
};

// One input sample becomes two (out[0] first).
void polyphaseUpsample (HalfBandStage stage, PolyphaseHalfBandState& state, double x, double* out) noexcept;
// Two input samples (in[0] first) become one.
double polyphaseDownsample (HalfBandStage stage, PolyphaseHalfBandState& state, const double* in) noexcept;
} // namespace tessivane
