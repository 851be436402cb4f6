// The All-Pass Filter: its delay, its lattice and its buffer.

#include "PatchPlayer.h"
#include "SignalMeasures.h"

#include "modules/tone/AllPassFilter.h"

#include <gtest/gtest.h>

namespace tessivane::test::all_pass_filter
{
namespace
{
constexpr std::int32_t inputId = 1;
constexpr std::int32_t moduleId = 2;
constexpr double rate = 48000.0;

TEST (AllPassFilter, BufferHoldsTheLongestDelayAndTwoFramesMore)
{
    // 0.1 s in single precision is a hair above 0.1, so 48 kHz needs 4801 frames before the two spare.
    for (const auto& [sampleRate, frames] :
         {std::pair{48000.0, 4803u}, std::pair{44100.0, 4413u}, std::pair{96000.0, 9603u}})
        EXPECT_EQ (AllPassState (sampleRate).ring.size(), frames) << sampleRate;
}

TEST (AllPassFilter, TimeInputDoublesTheDelayPerUnitWithinItsRange)
{
    struct Case
    {
        float time, input;
        double samples;
    };
    for (const auto& c :
         {Case{0.007f, 0.0f, 336.0}, Case{0.007f, 1.0f, 672.0}, Case{0.007f, -1.0f, 168.0}, Case{0.07f, 1.0f, 4800.0},
          Case{0.0005f, -3.0f, 12.0}, Case{0.007f, 100.0f, 4800.0}, Case{0.00025f, 0.0f, 12.0}})
        EXPECT_EQ (allPassDelaySamples (rate, c.time, c.input), c.samples) << c.time << " " << c.input;
    EXPECT_EQ (allPassDelaySamples (1000.0, 0.00025f, 0.0f), 1.0); // never under one sample
}

// The response of the module to an impulse at sample 0, with `coefficient`.
std::vector<float> impulseResponse (float coefficient, int length)
{
    PatchPlayer player (rate);
    player.add (inputId, kinds::audioInput);
    player.add (moduleId, kinds::allPassFilter);
    player.connect (inputId, 0, moduleId, 0);
    player.set (moduleId, "coefficient", coefficient);
    player.start();
    player.hostLeft.assign ((size_t)length, 0.0f);
    player.hostLeft[0] = 1.0f;
    return player.record (moduleId, 0, length);
}

TEST (AllPassFilter, CoefficientZeroIsAPureDelay)
{
    const auto response = impulseResponse (0.0f, 2000);
    for (size_t i = 0; i < response.size(); ++i)
        ASSERT_EQ (response[i], i == 336 ? 1.0f : 0.0f) << i;
}

TEST (AllPassFilter, TheLatticeAnswersMinusCThenEchoesScaledByOneMinusCSquared)
{
    for (const float c : {0.6f, -0.6f})
    {
        SCOPED_TRACE (c);
        const auto response = impulseResponse (c, 2000);
        // (z^-D - c) / (1 - c z^-D): -c at once, then (1 - c^2) c^(k-1) at k D.
        EXPECT_FLOAT_EQ (response[0], -c);
        EXPECT_FLOAT_EQ (response[336], 1.0f - c * c);
        EXPECT_FLOAT_EQ (response[672], (1.0f - c * c) * c);
        EXPECT_EQ (response[100], 0.0f);
    }
}

TEST (AllPassFilter, SteadySettingsKeepTheMagnitudeFlat)
{
    for (const double frequency : {100.0, 1234.0, 9000.0})
    {
        SCOPED_TRACE (frequency);
        PatchPlayer player (rate);
        player.add (inputId, kinds::audioInput);
        player.add (moduleId, kinds::allPassFilter);
        player.connect (inputId, 0, moduleId, 0);
        player.set (moduleId, "coefficient", 0.8f);
        player.start();
        for (int i = 0; i < (int)rate; ++i)
            player.hostLeft.push_back (0.5f * measures::sineAt (frequency, rate, i));
        const auto left = player.record (moduleId, 0, (int)rate);
        const std::vector<float> settled (left.begin() + 24000, left.end());
        EXPECT_NEAR (measures::amplitudeAt (settled, frequency, rate), 0.5, 0.005);
    }
}

TEST (AllPassFilter, ChangingTheTimeGlidesOverTwentyMilliseconds)
{
    AllPassState state (rate);
    for (int i = 0; i < 100; ++i)
        state.process ({0.0f, 0.0f}, 336.0, 0.5f);
    state.process ({0.0f, 0.0f}, 672.0, 0.5f);
    EXPECT_NEAR (state.delay.current, 336.0 + 336.0 / 960.0, 1e-9);
    for (int i = 1; i < 959; ++i)
        state.process ({0.0f, 0.0f}, 672.0, 0.5f);
    EXPECT_LT (state.delay.current, 672.0);
    state.process ({0.0f, 0.0f}, 672.0, 0.5f);
    EXPECT_EQ (state.delay.current, 672.0);
}
// The panel: its readouts are the gliding delay in seconds and the coefficient, and its two peaks
// follow the outputs (coefficient 0: the delayed input, each side on its own).
TEST (AllPassFilter, PanelShowsItsDelayCoefficientAndOutputPeaks)
{
    PatchPlayer player (rate);
    player.add (inputId, kinds::audioInput).parameters[0] = 0.0f;
    player.add (moduleId, kinds::allPassFilter);
    player.connect (inputId, 0, moduleId, 0);
    player.connect (inputId, 1, moduleId, 1);
    player.set (moduleId, "time", 0.001f);
    player.set (moduleId, "coefficient", 0.0f);
    player.showDisplays();
    player.start();
    player.hostLeft.assign (256, 0.5f);
    player.hostRight.assign (256, -0.25f);
    player.record (moduleId, 0, 256);
    const auto& record = player.recordOf (moduleId);
    EXPECT_NEAR (record.liveValues[0], 0.001f, 1e-7f);
    EXPECT_EQ (record.liveValues[1], 0.0f);
    EXPECT_FLOAT_EQ (record.heldPeaks[0], 0.5f);
    EXPECT_FLOAT_EQ (record.heldPeaks[1], 0.25f);
}
} // namespace
} // namespace tessivane::test::all_pass_filter
