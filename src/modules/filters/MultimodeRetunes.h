#pragma once

// The stage coefficients of a run's designs that only retune a 12 or 24 dB response (its cutoff moves,
// its damping stays), worked out four at a time.
namespace tessivane
{
inline constexpr int mostRetunes = 8;

struct Retunes
{
    // In: the gliding log2 cutoff of each design.
    alignas (16) float log2Cutoffs[mostRetunes];
    // Out: 2^log2Cutoff, that within the channel's limits, its tangent tan (pi f / fs), and
    // 1 / (g^2 + k g + 1) for the first and the second stage's damping.
    alignas (16) float hz[mostRetunes], cutoffs[mostRetunes], tangents[mostRetunes];
    alignas (16) float firstH[mostRetunes], secondH[mostRetunes];
};

// Fills the outputs of the first `count` designs (at most mostRetunes): the same values, to the bit, as
// fastExp2, the clamp of a frequency within lower .. upper (20 kHz for one that is not finite), fastTan
// of radiansPerHz times it, and a stage's retune give one design at a time.
void retuneDesigns (Retunes& retunes, int count, float lower, float upper, double radiansPerHz, float firstDamping,
                    float secondDamping) noexcept;
} // namespace tessivane
