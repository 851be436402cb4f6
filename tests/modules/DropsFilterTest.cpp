// The Drops VCF measured with sines: two-pole (-6 dB) or four-pole (-12 dB) at the cutoff by its
// slope, the LEVEL input's saturating VCA, and self-oscillation near full resonance.

#include "SignalMeasures.h"

#include "modules/filters/DropsFilter.h"

#include <gtest/gtest.h>

namespace tessivane::drops_filter_test
{
namespace
{
using namespace measures;

constexpr double rate = 48000.0;

// Each call builds a fresh channel, so no filter state carries over between renders. A frequency
// of 0 feeds exact zeros, which is how the oscillation test asks for silence.
std::vector<DropsFilterOutputs> render (const DropsFilterBlock& block, double frequency, float amplitude, int samples,
                                        float octaves = 0.0f)
{
    DropsFilterChannel channel{rate};
    updateDropsFilter (channel, block);
    std::vector<DropsFilterOutputs> out;
    for (int i = 0; i < samples; ++i)
        out.push_back (processDropsFilter (channel, frequency > 0.0 ? amplitude * sineAt (frequency, rate, i) : 0.0f,
                                           octaves, 0.0f, 0.0f, 1.0f));
    return out;
}

// Dropping the first `skip` samples keeps the filter's start-up out of the measurement: 12000 of
// 48000 is the first quarter second.
std::vector<float> lowPass (const std::vector<DropsFilterOutputs>& out, size_t skip)
{
    std::vector<float> values;
    for (size_t i = skip; i < out.size(); ++i)
        values.push_back (out[i].lowPass);
    return values;
}

TEST (DropsFilter, SlopeChoosesTwoOrFourPolesAtTheCutoff)
{
    struct Case
    {
        float slope;
        double decibels;
    };
    // One pole passes 1/sqrt(2) at its cutoff, about -3.01 dB, so without resonance two poles give
    // 1/2 (-6.02 dB) and four give 1/4 (-12.04 dB).
    for (const auto c : {Case{0.0f, -6.02}, Case{1.0f, -12.04}})
    {
        const DropsFilterBlock block{1000.0f, 0.0f, 1.0f, 0.0f, 1.0f, c.slope};
        const auto low = lowPass (render (block, 1000.0, 0.05f, (int)rate), 12000);
        EXPECT_NEAR (decibels (amplitudeAt (low, 1000.0, rate) / 0.05), c.decibels, 0.3) << "slope " << c.slope;
        // 50 Hz lies over four octaves below the cutoff, where even four poles lose only about
        // 0.04 dB, so this checks that the slope leaves the passband gain at one.
        const auto bass = lowPass (render (block, 50.0, 0.05f, (int)rate), 12000);
        EXPECT_NEAR (decibels (amplitudeAt (bass, 50.0, rate) / 0.05), 0.0, 0.3) << "slope " << c.slope;
    }
}

TEST (DropsFilter, PitchInputMovesTheCutoffByOctaves)
{
    const DropsFilterBlock block{250.0f, 0.0f, 1.0f, 0.0f, 1.0f, 1.0f};
    // If the octaves were ignored, 1000 Hz would sit two octaves above a four-pole cutoff and read
    // about -49 dB.
    const auto low = lowPass (render (block, 1000.0, 0.05f, (int)rate, 2.0f), 12000); // 250 Hz x 4
    EXPECT_NEAR (decibels (amplitudeAt (low, 1000.0, rate) / 0.05), -12.04, 0.3);
}

TEST (DropsFilter, LevelInputIsLinearToOneThenSaturatesTowardOneAndAQuarter)
{
    EXPECT_FLOAT_EQ (dropsLevelGain (0.5f), 0.5f);
    EXPECT_FLOAT_EQ (dropsLevelGain (1.0f), 1.0f);
    EXPECT_FLOAT_EQ (dropsLevelGain (-2.0f), 0.0f);
    EXPECT_FLOAT_EQ (dropsLevelGain (2.0f), 1.2f);
    EXPECT_LT (dropsLevelGain (1000.0f), 1.25f);
    EXPECT_GT (dropsLevelGain (1000.0f), 1.249f);
}

// A new setting ramps over 8 ms taken whole: 352 samples at 44.1 kHz (8 ms is 352.8 samples).
TEST (DropsFilter, NewSettingsRampOverEightWholeMilliseconds)
{
    for (const auto [sampleRate, samples] : {std::pair{44100.0, 352}, {48000.0, 384}, {96000.0, 768}})
    {
        DropsFilterChannel channel{sampleRate};
        updateDropsFilter (channel, {1000.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f});
        updateDropsFilter (channel, {1000.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f}); // level 0 -> 1
        // Starting at 1 runs one sample fewer than the ramp. The level must still be short of 1
        // here and arrive on the next sample, which pins the length from both sides.
        for (int i = 1; i < samples; ++i)
            processDropsFilter (channel, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
        EXPECT_LT (channel.current[4], 1.0) << sampleRate;
        processDropsFilter (channel, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
        // The comparison is exact, so the ramp has to land on its target; a leftover rounding
        // error from summed steps would fail.
        EXPECT_EQ (channel.current[4], 1.0) << sampleRate;
    }
}

TEST (DropsFilter, NearFullResonanceOscillatesFromSilence)
{
    const DropsFilterBlock block{1000.0f, 1.0f, 1.0f, 0.0f, 1.0f, 1.0f}; // k = 4.75
    // With zeros as input, the tone must come from the filter itself. The first half second is
    // skipped to leave time for it to build up.
    const auto low = lowPass (render (block, 0.0, 0.0f, (int)rate), 24000);
    EXPECT_GT (rms (low), 0.05);
    EXPECT_LT (peak (low), 4.0f);
    EXPECT_NEAR (crossingFrequency (low, rate), 1000.0, 100.0);
}

TEST (DropsFilter, HostileInputsStayFinite)
{
    DropsFilterChannel channel{rate};
    updateDropsFilter (channel, {20000.0f, 1.0f, 5.0f, 1.0f, 1.0f, 0.5f});
    // One channel takes all the values in turn, so a NaN or infinity kept in its state would still
    // show at the ordinary 8.0 that comes last.
    for (const float x : {1.0e30f, -1.0e30f, std::nanf (""), INFINITY, 8.0f})
    {
        // Twelve octaves above 20 kHz is about 82 MHz, far beyond the 24 kHz Nyquist limit.
        const auto out = processDropsFilter (channel, x, 12.0f, 1.0e9f, 3.0f, 1.0e9f);
        EXPECT_TRUE (std::isfinite (out.lowPass) && std::isfinite (out.bandPass) && std::isfinite (out.highPass)) << x;
    }
}
} // namespace
} // namespace tessivane::drops_filter_test
