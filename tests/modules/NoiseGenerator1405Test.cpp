// The Noise Generator 1405: its -3 dB per octave filter, the external paths and the STOP gate.

#include "SignalMeasures.h"

#include "modules/instruments/NoiseGenerator1405.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessivane::test::noise_generator1405
{
namespace
{
constexpr double rate = 48000.0;

TEST (NoiseGenerator1405, PinkFilterFallsThreeDecibelsPerOctaveAndPassesSixHundredFiftySixHertz)
{
    const auto gainDb = [] (double frequency)
    {
        PinkCascade cascade;
        cascade.prepare (rate);
        std::vector<float> out;
        for (int i = 0; i < (int)rate; ++i)
        {
            const double y = cascade.process (measures::sineAt (frequency, rate, i));
            // The first half second lets the filter settle and is dropped. The 24000 samples kept
            // hold a whole number of cycles of each tested tone, for example 50 at 100 Hz and 328
            // at 656 Hz.
            if (i >= (int)rate / 2)
                out.push_back ((float)y);
        }
        return measures::decibels (measures::amplitudeAt (out, frequency, rate));
    };
    EXPECT_NEAR (gainDb (656.0), 0.0, 0.05);
    EXPECT_NEAR (gainDb (100.0) - gainDb (1600.0), 12.0, 0.6); // four octaves
    // Again a factor of 16, so four octaves times 3 dB, but reaching 8 kHz to show that the slope
    // holds higher up.
    EXPECT_NEAR (gainDb (500.0) - gainDb (8000.0), 12.0, 0.6);
}

struct Generator
{
    // mode, reference, speed, level, stop
    std::array<float, 5> parameters{2.0f, -12.0f, 0.0f, 0.7f, 0.0f};
    // Carries on between run() calls, so a second run starts from where the first one ended.
    NoiseGenerator1405State state{rate, 1405u};

    std::vector<float> run (int samples, float external, bool stopHigh)
    {
        Noise1405Inputs in;
        in.parameters = parameters.data();
        in.external = external;
        in.stopHigh = stopHigh;
        std::vector<float> out;
        for (int i = 0; i < samples; ++i)
            out.push_back (state.process (in).out);
        return out;
    }
};

TEST (NoiseGenerator1405, FilteredExternalModeIsSilentWithoutAnInput)
{
    Generator generator;
    generator.parameters[0] = 4.0f; // "-3 dB/oct"
    const auto out = generator.run (4800, 0.0f, false);
    EXPECT_EQ (measures::peak (out), 0.0f);
}

TEST (NoiseGenerator1405, StopMutesTheGeneratorButNotTheExternalSignal)
{
    Generator pink;
    const auto running = pink.run (4800, 0.0f, false);
    EXPECT_GT (measures::rms (running), 0.01);
    // The same generator goes on with STOP high. Only the last 480 of the 4800 samples are
    // checked, which leaves the gate 90 ms to close.
    const auto stopped = pink.run (4800, 0.0f, true);
    EXPECT_LT (measures::peak (std::vector<float> (stopped.end() - 480, stopped.end())), 1e-6f);

    Generator external;
    external.parameters[0] = 5.0f; // "Compr. only": EXT as it comes
    const auto out = external.run (4800, 0.5f, true);
    // EXT at 0.5 times the level of 0.7 gives 0.35, although STOP is high.
    EXPECT_NEAR (out.back(), 0.5f * 0.7f, 1e-6f);
}
} // namespace
} // namespace tessivane::test::noise_generator1405
