// The Phaser: its all-pass coefficient table spans 72.6 Hz .. 11.1 kHz around 900 Hz and is held at
// 0.45 of the rate; the dry path is exact; a change of the stage count glides.

#include "PatchPlayer.h"

#include "modules/effects/Phaser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tessivane::phaser_test
{
namespace
{
// The break frequency of a first-order all-pass with coefficient c = (t - 1) / (t + 1), t = tan (pi f / rate).
double breakFrequency (float c, double rate)
{
    return std::atan ((1.0 + (double)c) / (1.0 - (double)c)) * rate / std::numbers::pi;
}

TEST (Phaser, CoefficientTableSpansTheSweepAndStopsBelowTheRateLimit)
{
    const PhaserState wide (48000.0);
    const auto& table = wide.coefficientTable;
    ASSERT_EQ (table.size(), (size_t)PhaserState::tableSteps + 1);
    EXPECT_NEAR (breakFrequency (table.front(), 48000.0), 72.6, 0.3);
    EXPECT_NEAR (breakFrequency (table[16384], 48000.0), 900.0, 0.5);
    EXPECT_NEAR (breakFrequency (table.back(), 48000.0), 11142.5, 2.0);
    // Depth 0: the staggered pair sits 0.38 octave either side of 900 Hz.
    EXPECT_NEAR (breakFrequency (wide.coefficientAt (-0.38f), 48000.0), 900.0 * std::exp2 (-0.38), 0.5);
    EXPECT_NEAR (breakFrequency (wide.coefficientAt (0.38f), 48000.0), 900.0 * std::exp2 (0.38), 0.5);

    // At 8 kHz the sweep is held at 3600 Hz: every entry above it equals that entry, the top one too.
    const PhaserState narrow (8000.0);
    const float held = narrow.coefficientTable.back();
    EXPECT_NEAR (breakFrequency (held, 8000.0), 3600.0, 0.5);
    int above = 0;
    for (int i = 0; i < PhaserState::tableSteps; ++i)
        if (900.0 * std::exp2 (i * 7.26 / 32768.0 - 3.63) > 3601.0)
        {
            ++above;
            ASSERT_EQ (narrow.coefficientTable[(size_t)i], held) << i;
        }
    EXPECT_GT (above, 5000);
}

TEST (Phaser, PhasersAtOneRateShareOneTable)
{
    const PhaserState first (48000.0), second (48000.0), other (44100.0);
    EXPECT_EQ (first.coefficientTable.data(), second.coefficientTable.data());
    EXPECT_NE (first.coefficientTable.data(), other.coefficientTable.data());
    EXPECT_NE (first.coefficientTable[16384], other.coefficientTable[16384]);
}

TEST (Phaser, MixZeroIsExactlyDryAndAStageChangeGlides)
{
    PhaserState dryState (48000.0);
    PhaserSettings dry;
    dry.mix = 0.0f;
    for (int i = 0; i < 1000; ++i)
    {
        const float x = (float)std::sin (0.05 * i);
        float pair[2] = {x, -x};
        dryState.process (dry, pair);
        ASSERT_EQ (pair[0], x);
        ASSERT_EQ (pair[1], -x);
    }

    // From 4 to 5 stages: the fifth fades in over 20 ms, so no sample jumps further than the sine and
    // the sweep move it anyway.
    PhaserState state (48000.0);
    PhaserSettings controls;
    controls.stages = 4;
    controls.depth = 0.0f;
    controls.feedback = 0.0f;
    controls.mix = 1.0f;
    float previous = 0.0f, largestStep = 0.0f;
    for (int i = 0; i < 9600; ++i)
    {
        if (i == 4800)
            controls.stages = 5;
        const float x = 0.5f * (float)std::sin (2.0 * std::numbers::pi * 100.0 * i / 48000.0);
        float pair[2] = {x, x};
        state.process (controls, pair);
        if (i > 100)
            largestStep = std::max (largestStep, std::abs (pair[0] - previous));
        previous = pair[0];
    }
    EXPECT_LT (largestStep, 0.01f); // a 100 Hz sine of 0.5 moves at most 0.0066 a sample
}
// The stage knob reaches the processor rounded, halves to even.
TEST (Phaser, TheStageCountRoundsHalvesToEven)
{
    for (const auto& [knob, stages] : {std::pair{4.5f, 4.0f}, {5.5f, 6.0f}, {7.4f, 7.0f}})
    {
        test::PatchPlayer player (48000.0, 64);
        player.add (1, kinds::phaser);
        player.set (1, "stages", knob);
        player.start();
        player.renderBlock();
        const auto* state = player.node (1)->runtime->kindStateAs<PhaserState>();
        ASSERT_NE (state, nullptr);
        EXPECT_EQ (state->stages.value(), stages) << knob;
    }
}
} // namespace
} // namespace tessivane::phaser_test
