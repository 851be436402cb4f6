#pragma once

#include <array>

// Two-times up- and down-sampling by polyphase half-band all-pass filters (elliptic half-band
// low-passes split into two all-pass chains). The coefficient sets are designed once per process and
// shared by every oversampling processor.
namespace tessivane
{
// Up to seven all-pass coefficients in design order (even indexes: the direct chain; odd: the delayed
// chain, without its leading pure delay) and their count in the last slot.
struct HalfBandCoefficientSet
{
    std::array<float, 8> values{};

    int count() const noexcept { return (int)values[7]; }
};

inline constexpr int halfBandSetCount = 8;
using HalfBandCoefficientSets = std::array<HalfBandCoefficientSet, halfBandSetCount>;

// Eight designs (normalised transition width, stopband attenuation): 0 (0.05, 90 dB), 1 (0.1, 80 dB),
// 2 (0.1, 70 dB), 3 (0.1, 60 dB) for up-sampling; 4 (0.06, 75 dB), 5 (0.12, 65 dB), 6 (0.12, 55 dB),
// 7 (0.12, 45 dB) for down-sampling. Made on first use (message thread: call it from a state's set-up).
const HalfBandCoefficientSets& sharedHalfBandCoefficientSets();

// The stopband's attenuation is given as a positive number of decibels.
HalfBandCoefficientSet designHalfBandSet (float transitionWidth, float attenuationDecibels);

// One stage's all-pass states (eight floats, one per coefficient) and, for down-sampling, the delayed
// chain's result of the previous pair.
struct HalfBandState
{
    std::array<float, 8> z{};
    float delayed = 0.0f;
};

// `count` input samples become 2 x count output samples.
void upsample2x (const HalfBandCoefficientSet& set, HalfBandState& state, const float* input, float* output,
                 int count) noexcept;
// 2 x `count` input samples become `count` output samples.
void downsample2x (const HalfBandCoefficientSet& set, HalfBandState& state, const float* input, float* output,
                   int count) noexcept;
} // namespace tessivane
