#pragma once

#include <cstdint>

// The stage coefficients of a run's designs that only retune a 12 or 24 dB response (its cutoff moves,
// its damping stays), worked out eight at a time.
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

// The same for eight channels side by side, one channel a lane, whose runs' designs fall on the same
// samples: each design a row of lanes, each stretch of the run (`leading` stretches before the first
// design, then one a design) a segment whose coefficients it writes, lane v's of segment j at
// [j * width + v].
struct RetuneRows
{
    static constexpr int width = mostRetunes;

    // In: row r's log2 cutoffs, lane v's at log2Cutoffs[r * rowStride + v].
    const float* log2Cutoffs = nullptr;
    int rowStride = width;
    int rows = 0;
    int leading = 0;           // 0 or 1
    double radiansPerHz = 0.0; // every lane's
    // Each lane's limits, the log2 cutoff its stages were last designed at, whether they were designed
    // for where its cutoff stands (-1) or not (0), and its stages' coefficients as they are.
    alignas (32) float lower[width], upper[width], designedLog2[width];
    alignas (32) std::int32_t designedAtCutoff[width];
    alignas (32) float g1[width], h1[width], k1[width], g2[width], h2[width], k2[width];

    // Out: each segment's coefficients. A lane whose log2 cutoff moved from designedLog2 in some row, or
    // whose stages were not designed for its cutoff, takes its designs' (each stage's damping staying);
    // every other lane rests on its stages as they are. `retuned` has a bit for each lane that took them,
    // and the last row's 2^x and that within the limits are kept.
    float* segmentG1 = nullptr;
    float* segmentH1 = nullptr;
    float* segmentK1 = nullptr;
    float* segmentG2 = nullptr;
    float* segmentH2 = nullptr;
    float* segmentK2 = nullptr;
    std::uint32_t retuned = 0;
    alignas (32) float lastHz[width], lastCutoffs[width];
};

// Fills the outputs, each value as retuneDesigns gives it.
void retuneRows (RetuneRows& rows) noexcept;
} // namespace tessivane
