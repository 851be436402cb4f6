#pragma once

#include <array>

// Two-times resampling by polyphase half-band filters in double precision: two chains of first-order
// all-pass sections (y = a x + s; s = x - a y). Up-sampling feeds one input to both chains and emits
// chain A's output, then chain B's; down-sampling feeds the later of two samples to chain A and the
// earlier to chain B and emits their mean. Three fixed designs, for the stages of an eight-times
// oversampler: 1 <-> 2 (the steepest), 2 <-> 4 and 4 <-> 8.
//
// The stages run several times per sample of an oversampled filter, so they are inline: with the stage
// known where they are called, the chains unroll to their fixed lengths.
namespace tessivane
{
enum class HalfBandStage
{
    once = 0,  // 1 <-> 2
    twice = 1, // 2 <-> 4
    thrice = 2 // 4 <-> 8
};

struct PolyphaseHalfBandState
{
    std::array<double, 4> pathA{}, pathB{};
};

namespace halfband_detail
{
struct Design
{
    std::array<double, 4> pathA{};
    int countA = 0;
    std::array<double, 4> pathB{};
    int countB = 0;
};

inline constexpr std::array<Design, 3> designs{{
    {{0.04728985311135, 0.33851795845418, 0.65527306876759, 0.87451261315812},
     4,
     {0.17278061103881, 0.50697767919109, 0.77648991919233, 0.95894571842973},
     4},
    {{0.07638269328882, 0.6987824880553}, 2, {0.30208200300176}, 1},
    {{0.11435352575376}, 1, {0.5442190978734}, 1},
}};

inline double allPassPath (const std::array<double, 4>& coefficients, int count, std::array<double, 4>& states,
                           double x) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const double y = coefficients[(size_t)i] * x + states[(size_t)i];
        states[(size_t)i] = x - coefficients[(size_t)i] * y;
        x = y;
    }
    return x;
}
} // namespace halfband_detail

// One input sample becomes two (out[0] first).
inline void polyphaseUpsample (HalfBandStage stage, PolyphaseHalfBandState& state, double x, double* out) noexcept
{
    const auto& design = halfband_detail::designs[(size_t)stage];
    out[0] = halfband_detail::allPassPath (design.pathA, design.countA, state.pathA, x);
    out[1] = halfband_detail::allPassPath (design.pathB, design.countB, state.pathB, x);
}

// Two input samples (in[0] first) become one.
inline double polyphaseDownsample (HalfBandStage stage, PolyphaseHalfBandState& state, const double* in) noexcept
{
    const auto& design = halfband_detail::designs[(size_t)stage];
    const double later = halfband_detail::allPassPath (design.pathA, design.countA, state.pathA, in[1]);
    const double earlier = halfband_detail::allPassPath (design.pathB, design.countB, state.pathB, in[0]);
    return 0.5 * (later + earlier);
}
} // namespace tessivane
