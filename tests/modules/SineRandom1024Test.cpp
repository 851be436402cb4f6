// The Sine-Random 1024: its sine, its narrow random bands, the wide noise's anti-alias filter and the
// level regulation, driven sample by sample.

#include "SignalMeasures.h"

#include "modules/instruments/SineRandom1024.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessivane::test::sine_random1024
{
namespace
{
constexpr double rate = 48000.0;

struct Generator
{
    // frequency, bandwidth, increment, level, attenuator, reference, speed, stop
    std::array<float, 8> parameters{440.0f, 0.0f, 0.0f, 0.5f, 0.0f, -12.0f, 0.0f, 0.0f};
    SineRandom1024State state;

    explicit Generator (double sampleRate = rate)
        : state (sampleRate, 1024u)
    {
    }

    std::vector<float> run (int samples)
    {
        SineRandom1024Inputs in;
        in.parameters = parameters.data();
        std::vector<float> out;
        for (int i = 0; i < samples; ++i)
            out.push_back (state.process (in).out);
        return out;
    }
};

TEST (SineRandom1024, WideNoiseHasThreeAntiAliasSectionsAboveFortyKilohertz)
{
    for (const auto& [sampleRate, sections] : {std::pair{96000.0, 3}, std::pair{44100.0, 3}, std::pair{32000.0, 0}})
        EXPECT_EQ (Generator (sampleRate).state.antiAliasSections, sections) << sampleRate;
}

TEST (SineRandom1024, SineModePlaysTheFrequencyPlusTheIncrementAtTheLevel)
{
    Generator generator;
    generator.parameters[2] = 10.0f; // +10 Hz
    const auto out = generator.run (48000);
    const std::vector<float> settled (out.begin() + 4800, out.end());
    EXPECT_NEAR (measures::crossingFrequency (settled, rate), 450.0, 0.5);
    EXPECT_NEAR (measures::peak (settled), 0.5f, 1e-3f);
}

TEST (SineRandom1024, ANarrowBandStaysAroundTheFrequencyAtASteadyLevel)
{
    Generator sine, band;
    band.parameters[1] = 1.0f; // "10 Hz"
    const auto sineOut = sine.run (4 * 48000);
    const auto bandOut = band.run (4 * 48000);
    const std::vector<float> settled (bandOut.begin() + 48000, bandOut.end());
    // Unit-variance quadratures at 0.35 each: an RMS of 0.35 x the level, 6 dB under the sine's 0.71.
    EXPECT_NEAR (measures::decibels (measures::rms (settled) / measures::rms (sineOut)),
                 measures::decibels (0.35 * std::sqrt (2.0)), 1.5);
    // Almost nothing 100 Hz away from the centre.
    EXPECT_LT (measures::amplitudeAt (settled, 540.0, rate), 0.01);
}

TEST (SineRandom1024, RegulationHoldsTheOutputNearTheReference)
{
    Generator generator;
    generator.parameters[3] = 1.0f; // level: a sine of amplitude 1 before regulation
    generator.parameters[6] = 6.0f; // 1000 dB/s
    const auto out = generator.run (2 * 48000);
    const std::vector<float> settled (out.end() - 4800, out.end());
    // The detector follows the mean of |x|, 2 / pi of a sine's amplitude: -12 dB means 0.395.
    EXPECT_NEAR (measures::peak (settled), 0.3946, 0.03);
}
} // namespace
} // namespace tessivane::test::sine_random1024
