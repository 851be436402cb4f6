// The Granular FX: ring and grain sizes, the grain clock with and without jitter, the read position of
// a transposed grain, freeze, and seeds that differ between voices.

#include "SignalMeasures.h"

#include "modules/effects/GranularFx.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::granular_fx_test
{
namespace
{
// Runs the effect one sample at a time and compares its public state (ring, write position, grain
// slots) and its output with values worked out by hand. The effect keeps its ring, clock and
// random state between calls, so tests build a new instance with a chosen seed wherever the start
// matters. grainStarts turns the grain slots into a list of start times, which the clock and seed
// tests compare.
constexpr double rate = 48000.0;

TEST (GranularFx, RingHoldsOnePointEightSecondsAndGrainsTheirSize)
{
    const GranularFx fx{rate, 1u};
    // 1.8 s at 48 kHz is 86400 samples; the ring has three more.
    EXPECT_EQ (fx.ring.size(), 86403u);
    // Sizes are in milliseconds: 5 ms spans 240 samples and 0.05 ms spans 2.4, so these exact
    // integers pin the rounding at both scales.
    EXPECT_EQ (GranularFx::grainLength (5.0, rate), 239);
    EXPECT_EQ (GranularFx::grainLength (0.05, rate), 2);
}

// The samples at which grains start, over `samples`.
std::vector<int> grainStarts (GranularFx& fx, const GranularFxControls& controls, int samples)
{
    std::vector<int> starts;
    // Grains that start on the same sample count once, because the inner loop stops at the first
    // match. The effect is advanced, so a second call would go on from where this one ended.
    for (int i = 0; i < samples; ++i)
    {
        fx.process (controls, 0.1f, 0.1f);
        // A new grain has counter 1 after its first sample.
        for (int g = 0; g < fx.active; ++g)
            if (fx.grains[(size_t)g].counter == 1)
            {
                starts.push_back (i);
                break;
            }
    }
    return starts;
}

TEST (GranularFx, DensitySetsTheGrainClockAndJitterMovesItByHalfAPeriod)
{
    for (const float jitter : {0.0f, 1.0f})
    {
        GranularFx fx{rate, GranularFx::seedFor (3, 0)};
        GranularFxControls controls;
        controls.size = 5.0f;
        controls.jitter = jitter;
        const auto starts = grainStarts (fx, controls, (int)rate);
        // Even at the widest jittered interval, 2251 samples, one second holds 22 starts.
        ASSERT_GT (starts.size(), 20u);
        EXPECT_EQ (starts.front(), 0);
        // 48000 / 32 = 1500 samples, so the jittered intervals must lie between 749 and 2251.
        const double period = rate / 32.0;
        for (size_t k = 1; k < starts.size(); ++k)
        {
            const int interval = starts[k] - starts[k - 1];
            if (jitter == 0.0f)
                EXPECT_NEAR (interval, period, 1.0) << k;
            else
            {
                EXPECT_GE (interval, 0.5 * period - 1.0) << k;
                EXPECT_LE (interval, 1.5 * period + 1.0) << k;
            }
        }
    }
}

TEST (GranularFx, ATransposedGrainStartsFurtherBackAndCatchesUp)
{
    GranularFx fx{rate, 5u};
    GranularFxControls controls;
    controls.size = 200.0f;
    // 24 semitones up reads at four times the speed. Scatter is zero so that the start delay can
    // be computed exactly.
    controls.tune = 24.0f;
    controls.scatter = 0.0f;
    controls.lookback = 100.0f;
    fx.process (controls, 0.0f, 0.0f);
    ASSERT_EQ (fx.active, 1);
    const auto& grain = fx.grains[0];
    const int length = GranularFx::grainLength (200.0, rate);
    // One sample has passed: the delay has already moved by 1 - 4.
    EXPECT_NEAR (grain.readDelay, 0.1 * rate + 1.0 + 4.0 * length - 3.0, 1.0e-6);
}

TEST (GranularFx, FreezeKeepsGranulatingWhileTheDryPathFollowsTheInput)
{
    GranularFx fx{rate, 9u};
    GranularFxControls controls;
    controls.mix = 0.5f;
    for (int i = 0; i < (int)rate; ++i)
        fx.process (controls, 0.5f * measures::sineAt (220.0, rate, i), 0.0f);
    controls.frozen = true;
    const auto written = fx.write;
    std::vector<float> out;
    // The input is silent here, so whatever is heard at the end can only come from grains reading
    // the ring.
    for (int i = 0; i < (int)rate; ++i)
        out.push_back (fx.process (controls, 0.0f, 0.0f).first);
    EXPECT_EQ (fx.write, written) << "a frozen ring records nothing";
    EXPECT_GT (measures::rms ({out.end() - 4800, out.end()}), 0.01);
    // The dry half still follows the input.
    const float dryOnly = 0.25f;
    controls.mix = 0.0f;
    GranularFx dry{rate, 9u};
    // The controls are still frozen, and with the mix at zero the right input must come out
    // unchanged on the very first sample.
    EXPECT_FLOAT_EQ (dry.process (controls, dryOnly, -dryOnly).second, -dryOnly);
}

TEST (GranularFx, VoicesAndModulesStartFromDifferentSeeds)
{
    EXPECT_NE (GranularFx::seedFor (1, 0), GranularFx::seedFor (1, 1));
    EXPECT_NE (GranularFx::seedFor (1, 0), GranularFx::seedFor (2, 0));
    GranularFx a{rate, GranularFx::seedFor (1, 0)}, b{rate, GranularFx::seedFor (1, 1)};
    GranularFxControls controls;
    // Only the seeds differ, so this also relies on the default controls having some jitter:
    // without it both clocks would tick alike.
    EXPECT_NE (grainStarts (a, controls, 24000), grainStarts (b, controls, 24000));
}
} // namespace
} // namespace tessivane::granular_fx_test
