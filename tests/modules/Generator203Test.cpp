// The Trio Generator 203: its square at low and high frequencies, its ranges, attenuator and wave
// crossfade, driven sample by sample.

#include "SignalMeasures.h"

#include "modules/instruments/Generator203.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace tessivane::test::generator203
{
namespace
{
constexpr double rate = 44100.0;

struct Generator
{
    // dial, range, wave, amplitude, attenuator
    std::array<float, 5> parameters{261.62558f, 0.0f, 0.0f, 0.5f, 0.0f};
    Generator203State state{rate};

    std::vector<float> run (int samples)
    {
        std::vector<float> out;
        Generator203Inputs in;
        in.parameters = parameters.data();
        for (int i = 0; i < samples; ++i)
            out.push_back (state.process (in));
        return out;
    }
};

TEST (Generator203, SquareNearTheTopOfTheRangeIsItsFundamentalAlone)
{
    // At 19 kHz the third harmonic lies above half the rate: the square is a sine of 4 / pi its amplitude.
    Generator generator;
    generator.parameters[0] = 19000.0f;
    generator.parameters[2] = 1.0f;
    const auto out = generator.run (2000);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        ASSERT_NEAR (out[i], 0.5 * 4.0 / std::numbers::pi * std::sin (2.0 * std::numbers::pi * phase), 1e-5) << i;
        phase += 19000.0 / rate;
        phase -= std::floor (phase);
    }
}

TEST (Generator203, LowSquaresHoldTheirLevelBetweenBandLimitedEdges)
{
    Generator generator;
    generator.parameters[0] = 100.0f;
    generator.parameters[2] = 1.0f;
    const auto out = generator.run (4410); // ten cycles of 441 samples
    for (int cycle = 0; cycle < 10; ++cycle)
    {
        EXPECT_NEAR (out[(size_t)(cycle * 441 + 110)], 0.5f, 1e-3f);
        EXPECT_NEAR (out[(size_t)(cycle * 441 + 331)], -0.5f, 1e-3f);
    }
    // Each edge takes a few samples, not one.
    EXPECT_GT (std::abs (out[441] - out[440]), 0.05f);
    EXPECT_LT (std::abs (out[441] - out[440]), 0.9f);
}

TEST (Generator203, TheSquareIsCloseAtEveryIncrementAcrossTheBlend)
{
    // Below 3/512 cycles per sample the table, above 1/128 the harmonics, between them both: either
    // way a quarter cycle in the square sits at its plateau.
    const auto& steps = buildBandLimitedStepTable();
    for (const double increment : {0.001, 3.0 / 512.0, 0.0068, 1.0 / 128.0})
    {
        SCOPED_TRACE (increment);
        EXPECT_NEAR (bandLimitedSquare (steps, 0.25, increment), 1.0, 0.02);
        EXPECT_NEAR (bandLimitedSquare (steps, 0.75, increment), -1.0, 0.02);
        EXPECT_NEAR (bandLimitedSquare (steps, 0.0, increment), 0.0, 1e-9);
    }
}

TEST (Generator203, RangeRaisesOctavesAndTheAttenuatorStepsTenDecibels)
{
    struct Case
    {
        float range, attenuator;
        double frequency, amplitude;
    };
    for (const auto& c : {Case{0.0f, 0.0f, 440.0, 0.5}, Case{1.0f, 0.0f, 880.0, 0.5}, Case{3.0f, 2.0f, 3520.0, 0.05},
                          Case{7.0f, 1.0f, 3520.0, 0.158113883}})
    {
        SCOPED_TRACE (c.range);
        Generator generator;
        generator.parameters[0] = 440.0f;
        generator.parameters[1] = c.range;
        generator.parameters[4] = c.attenuator;
        const auto out = generator.run (44100);
        const std::vector<float> settled (out.begin() + 4410, out.end());
        EXPECT_NEAR (measures::crossingFrequency (settled, rate), c.frequency, 1.0);
        EXPECT_NEAR (measures::peak (settled), c.amplitude, 1e-3 * c.amplitude);
    }
}

TEST (Generator203, SwitchingTheWaveCrossfadesOverAFewMilliseconds)
{
    // At 1 Hz the phase barely moves: the sine is near 0 where the square already sits at its plateau.
    Generator generator;
    generator.parameters[0] = 1.0f;
    generator.run (441);
    generator.parameters[2] = 1.0f;
    const auto out = generator.run (2205);
    EXPECT_LT (out[0], 0.05f);
    EXPECT_GT (out[219], 0.25f); // one 5 ms time constant: about 63 % of the way
    EXPECT_LT (out[219], 0.40f);
    EXPECT_NEAR (out[2204], 0.5f, 1e-3f);
}

} // namespace
} // namespace tessivane::test::generator203
