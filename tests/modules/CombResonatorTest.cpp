// The Comb Resonator: tuning by spacing and pitch, a PING burst that rings at the comb's period, one
// burst per rising edge, a gliding polarity and a loop that stays within -1..1.

#include "SignalMeasures.h"

#include "modules/reverbs/CombResonator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::comb_resonator_test
{
namespace
{
constexpr double rate = 48000.0;

TEST (CombResonator, PitchTransposesTheSpacingWithinItsRange)
{
    struct Case
    {
        float spacing, pitch;
        double hz;
    };
    for (const auto& c : {Case{220.0f, 60.0f, 220.0}, Case{220.0f, 72.0f, 440.0}, Case{640.0f, 0.0f, 20.0},
                          Case{1500.0f, 72.0f, 2000.0}, Case{1280.0f, -100.0f, 40.0}, Case{100.0f, 48.0f, 50.0}})
        EXPECT_NEAR (combFrequencyForPitch (c.spacing, c.pitch), c.hz, 1.0e-9) << c.spacing << " Hz at " << c.pitch;
}

// The wet output of one channel for `samples`, with PING high for the first `pingSamples`.
std::vector<float> ping (CombResonatorState& state, const CombControls& controls, int samples, int pingSamples)
{
    std::vector<float> wet;
    for (int i = 0; i < samples; ++i)
        wet.push_back (processCombResonator (state, i < pingSamples, controls, 0.0f).second);
    return wet;
}

TEST (CombResonator, PingRingsAtTheSpacingAndFiresOncePerRisingEdge)
{
    CombResonatorState state{rate};
    CombControls controls;
    controls.feedback = 0.0f;
    // PING held high for a second still fires one 1 ms burst, heard once, one period later.
    const auto wet = ping (state, controls, (int)rate, (int)rate);
    const auto first = std::find_if (wet.begin(), wet.end(), [] (float v) { return v != 0.0f; });
    ASSERT_NE (first, wet.end());
    EXPECT_EQ (first - wet.begin(), (long)(rate / 220.0)); // delay sr / 220 samples
    const auto heard = std::count_if (wet.begin(), wet.end(), [] (float v) { return v != 0.0f; });
    EXPECT_LE (heard, (long)std::lround (0.001 * rate) + 1);
    EXPECT_GE (heard, (long)std::lround (0.001 * rate) - 1);

    // With feedback the burst repeats at the comb's period: the spectrum peaks at 220 Hz.
    CombResonatorState ringing{rate};
    controls.feedback = 0.95f;
    controls.damping = 18000.0f;
    const auto tone = ping (ringing, controls, (int)rate / 2, 1);
    EXPECT_GT (measures::amplitudeAt (tone, 220.0, rate), 4.0 * measures::amplitudeAt (tone, 330.0, rate));
}

TEST (CombResonator, NegativePolarityGlidesOverEightMilliseconds)
{
    CombResonatorState state{rate};
    CombControls controls;
    processCombResonator (state, false, controls, 0.0f);
    EXPECT_EQ (state.sign, 1.0);
    controls.polarity = 1.0f;
    processCombResonator (state, false, controls, 0.0f);
    EXPECT_GT (state.sign, 0.9);
    for (int i = 0; i < (int)(0.008 * rate) - 1; ++i)
        processCombResonator (state, false, controls, 0.0f);
    EXPECT_NEAR (state.sign, 2.0 * std::exp (-1.0) - 1.0, 0.01); // one time constant
    for (int i = 0; i < (int)(0.1 * rate); ++i)
        processCombResonator (state, false, controls, 0.0f);
    EXPECT_NEAR (state.sign, -1.0, 1.0e-4);
}

TEST (CombResonator, LoopStaysWithinUnityUnderHotInputAndFullFeedback)
{
    CombResonatorState state{rate};
    CombControls controls;
    controls.feedback = 5.0f; // beyond the knob: held to 0.98
    controls.drive = 1.0f;
    controls.mix = 1.0f;
    juce::Random random (5);
    float largest = 0.0f;
    for (int i = 0; i < (int)rate; ++i)
    {
        const float hot = i < 1000 ? 40.0f * (random.nextFloat() - 0.5f) : (i == 2000 ? NAN : 0.0f);
        const auto [mixed, wet] = processCombResonator (state, i % 4800 == 0, controls, hot);
        ASSERT_TRUE (std::isfinite (mixed) && std::isfinite (wet)) << i;
        largest = std::max (largest, std::abs (wet));
    }
    EXPECT_LE (largest, 1.0f);
    EXPECT_GT (largest, 0.5f);
}
} // namespace
} // namespace tessivane::comb_resonator_test
