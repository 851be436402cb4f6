// The Decimator and Ring Modulator: hold timing and quantisation, tone, synced holds, rate control,
// and the carrier's bias, spread and external replacement.

#include "SignalMeasures.h"

#include "modules/effects/ClockedEffects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::clocked_effects_test
{
namespace
{
// The effects' state objects are driven sample by sample without a patch: a test fills a controls
// struct, calls process and checks the returned pair. Hold counters, filters and carrier phase
// live in the state, so a fresh state is made wherever a case must start from nothing. The
// clockedEffectRate tests need no state, as that function works out the rate from its arguments
// alone.
constexpr double rate = 48000.0;

// Tone defaults to 1, at which the held value comes out unsmoothed; the exact comparisons below
// depend on that.
DecimatorControls decimator (float hz, float bits = 10.0f, float tone = 1.0f)
{
    DecimatorControls controls;
    controls.rate = hz;
    controls.bits = bits;
    controls.tone = tone;
    return controls;
}

TEST (Decimator, HoldsOnTheFirstSampleThenEveryPeriodAndQuantises)
{
    DecimatorState state{rate};
    const auto controls = decimator (12000.0f);
    // A ramp in: the output changes only on samples 0, 4, 8...
    float last = -1.0f;
    // A period is 48000 / 12000 = 4 samples. The ramp climbs 0.04 between holds, far more than the
    // 1/512 step of 10 bits, so each hold gives a new value.
    for (int i = 0; i < 16; ++i)
    {
        const float x = 0.3f + 0.01f * (float)i;
        const float y = state.process (controls, x, x).first;
        if (i % 4 == 0)
        {
            EXPECT_NE (y, last) << i;
            EXPECT_FLOAT_EQ (y, std::round (512.0f * x) / 512.0f) << i;
        }
        else
            EXPECT_EQ (y, last) << i;
        last = y;
    }
    DecimatorState first{rate};
    EXPECT_EQ (first.process (controls, 0.3f, 0.3f).first, 0.30078125f); // 154 / 512

    struct Case
    {
        float bits, in, out;
    };
    // Full scale has one step less above zero than below: at 16 bits, 1.0 would be 32768 and is
    // held to 32767. At 2 bits the step is 0.5, so 0.6 becomes 1.2 steps, rounds to 1 and returns
    // 0.5, while -0.9 rounds to -2 steps, or -1.0.
    for (const auto& c : {Case{16.0f, 1.0f, 32767.0f / 32768.0f}, Case{16.0f, -1.0f, -1.0f}, Case{2.0f, 0.6f, 0.5f},
                          Case{2.0f, -0.9f, -1.0f}})
    {
        DecimatorState quantiser{rate};
        EXPECT_EQ (quantiser.process (decimator (48000.0f, c.bits), c.in, c.in).first, c.out)
            << c.bits << " bits, " << c.in;
    }
}

TEST (Decimator, RateAtTheSampleRateHoldsEverySampleAndToneSmoothes)
{
    DecimatorState state{rate};
    juce::Random random (4);
    for (int i = 0; i < 100; ++i)
    {
        // A rate of 96000 is twice the sample rate, yet each sample is still held just once.
        const float x = random.nextFloat() - 0.5f;
        EXPECT_EQ (state.process (decimator (96000.0f, 16.0f), x, x).first,
                   std::clamp (std::round (32768.0f * x), -32768.0f, 32767.0f) / 32768.0f);
    }
    // Tone 0.8: a one-pole at 200 x 2^5.2 Hz, so a held step rises over a few samples.
    DecimatorState toned{rate};
    const float first = toned.process (decimator (48000.0f, 16.0f, 0.8f), 1.0f, 1.0f).first;
    // The cutoff is about 7352 Hz, which makes c about 0.618. The filter starts at 0, so its first
    // output is that share of the quantised 1.0.
    const double c = 1.0 - std::exp (-2.0 * std::numbers::pi * 200.0 * std::exp2 (5.2) / rate);
    EXPECT_NEAR (first, c * 32767.0 / 32768.0, 1.0e-5);
}

TEST (Decimator, SyncedHoldsOncePerDivisionAndJitterStaysInsideThePeriod)
{
    for (const float jitter : {0.0f, 1.0f})
    {
        DecimatorState state{rate};
        // The free rate of 8000 has no say while the clock is on; it would give a hold every 6
        // samples instead of every 6000.
        auto controls = decimator (8000.0f, 16.0f);
        controls.jitter = jitter;
        controls.clock.on = true;
        controls.clock.periodBeats = 0.25;        // sixteenths
        const double beatsPerSample = 2.0 / rate; // 120 BPM
        std::vector<int> holds;
        float last = 0.0f; // nothing held yet; the ramp is above 0 from the first sample
        for (int i = 0; i < (int)rate; ++i)
        {
            controls.clock.beatPosition = i * beatsPerSample;
            // Adding 1 keeps the first value off zero: 1/48000 rounds to one 16-bit step, so a
            // hold on sample 0 differs from the initial 0 and is counted.
            const float x = (float)(i + 1) / (float)rate; // a rising ramp: every hold shows
            const float y = state.process (controls, x, x).first;
            if (!(y == last))
                holds.push_back (i);
            last = y;
        }
        ASSERT_EQ (holds.size(), 8u) << jitter << ": " << ::testing::PrintToString (holds); // one per 0.125 s
        for (size_t h = 0; h < holds.size(); ++h)
        {
            // A period is 0.25 beats at 24000 samples a beat, or 6000 samples. The latest hold,
            // 42000 + 5400 = 47400, still falls inside the second.
            const int periodStart = (int)h * 6000;
            EXPECT_GE (holds[h], periodStart);
            EXPECT_LT (holds[h], periodStart + (jitter == 0.0f ? 1 : 5400 + 1)) << h; // at most 0.9 of the period late
        }
    }
}

TEST (ClockedEffectRate, RateInputScalesByOctavesOrStepsDivisions)
{
    // The input moves four octaves per unit, so 0.25 doubles the rate. At -10 the shift stops at
    // eight octaves down, a factor of 1/256, and the result never exceeds the sample rate.
    EXPECT_NEAR (clockedEffectRate (false, 100.0f, 14.0f, 0.25f, 120.0, rate), 200.0, 1.0e-9);
    EXPECT_NEAR (clockedEffectRate (false, 100.0f, 14.0f, -10.0f, 120.0, rate), 100.0 / 256.0, 1.0e-9);
    EXPECT_EQ (clockedEffectRate (false, 40000.0f, 14.0f, 1.0f, 120.0, rate), rate);
    // Synced at 120 BPM, "1/16" is 8 per second; +0.1 moves one division shorter.
    const double sixteenths = clockedEffectRate (true, 1.0f, 14.0f, 0.0f, 120.0, rate);
    EXPECT_NEAR (sixteenths, 8.0, 1.0e-9);
    EXPECT_GT (clockedEffectRate (true, 1.0f, 14.0f, 0.1f, 120.0, rate), sixteenths);
}

RingModulatorControls ring (float bias = 0.0f, float mix = 1.0f, float spread = 0.0f)
{
    RingModulatorControls controls;
    controls.rate = 1000.0f;
    controls.bias = bias;
    controls.mix = mix;
    controls.spread = spread;
    return controls;
}

TEST (RingModulator, BiasOneOrMixZeroPassesTheInputTimesTheLevel)
{
    // Bias 1 turns the carrier into a constant 1, and mix 0 takes only the dry signal. The level
    // applies to both: -24 dB is a factor of 0.0630957.
    for (const auto& controls : {ring (1.0f, 1.0f), ring (0.0f, 0.0f)})
    {
        RingModulatorState state{rate};
        auto quiet = controls;
        quiet.level = -24.0f;
        for (int i = 0; i < 480; ++i)
        {
            const auto [l, r] = state.process (quiet, 0.5f, -0.25f);
            ASSERT_NEAR (l, 0.5f * 0.0630957f, 1.0e-6f);
            ASSERT_NEAR (r, -0.25f * 0.0630957f, 1.0e-6f);
        }
    }
}

TEST (RingModulator, InternalCarrierRingsAndFullSpreadPutsTheSidesInAntiphase)
{
    RingModulatorState state{rate};
    std::vector<float> left, right;
    // With an input of 1 the output is the carrier itself. A tenth of a second holds 100 whole
    // cycles of 1000 Hz, so the amplitude is measured without a partial cycle.
    for (int i = 0; i < (int)rate / 10; ++i)
    {
        const auto [l, r] = state.process (ring (0.0f, 1.0f, 1.0f), 1.0f, 1.0f);
        left.push_back (l);
        right.push_back (r);
    }
    EXPECT_NEAR (measures::amplitudeAt (left, 1000.0, rate), 1.0, 0.01);
    for (size_t i = 0; i < left.size(); ++i)
        ASSERT_NEAR (left[i], -right[i], 1.0e-5f) << i;
}

TEST (RingModulator, ExternalCarrierIsClampedAndReplacesTheOscillator)
{
    RingModulatorState state{rate};
    auto controls = ring();
    controls.external = true;
    // One state serves all three carriers, so each new value must take effect on its first sample,
    // without a glide.
    for (const auto& [carrier, gain] : {std::pair{3.0f, 1.0f}, {-5.0f, -1.0f}, {0.5f, 0.5f}})
    {
        controls.carrier = carrier;
        EXPECT_FLOAT_EQ (state.process (controls, 0.8f, 0.8f).first, 0.8f * gain) << carrier;
    }
}
} // namespace
} // namespace tessivane::clocked_effects_test
