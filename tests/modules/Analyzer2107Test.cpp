// The Analyzer 2107: its selective stages pass their tuning and reject the octave; its rejection
// notch removes the tuning and passes the rest.

#include "SignalMeasures.h"

#include "modules/instruments/Analyzer2107.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessivane::test::analyzer2107
{
namespace
{
constexpr double rate = 48000.0;

// The gain in dB of the analyser at 1 kHz with `function` for a sine at `frequency`.
double gainDb (float function, double frequency, float selectivity = 2.0f)
{
    // frequency, selectivity, function, input, output and meter gains
    const std::array<float, 6> parameters{1000.0f, selectivity, function, 0.0f, 0.0f, 0.0f};
    Analyzer2107State state (rate);
    std::vector<float> out;
    for (int i = 0; i < (int)rate; ++i)
    {
        const double y = state.process (0.5 * measures::sineAt (frequency, rate, i), 0.0f, parameters.data());
        if (i >= (int)rate / 2)
            out.push_back ((float)y);
    }
    return measures::decibels (measures::amplitudeAt (out, frequency, rate) / 0.5);
}

TEST (Analyzer2107, RejectionRemovesTheTuningAndPassesTheOctaveAbove)
{
    EXPECT_LT (gainDb (1.0f, 1000.0), -40.0);
    EXPECT_NEAR (gainDb (1.0f, 2000.0), 0.0, 1.0);
    EXPECT_NEAR (gainDb (1.0f, 500.0), 0.0, 1.0);
}

TEST (Analyzer2107, AnalysisPassesTheTuningAndSelectivityDeepensTheOctaveAway)
{
    EXPECT_NEAR (gainDb (0.0f, 1000.0), 0.0, 0.2);
    double previous = 0.0;
    for (const float selectivity : {0.0f, 2.0f, 5.0f})
    {
        SCOPED_TRACE (selectivity);
        const double octaveAway = gainDb (0.0f, 2000.0, selectivity);
        EXPECT_LT (octaveAway, -15.0);
        EXPECT_LT (octaveAway, previous);
        previous = octaveAway;
    }
}
} // namespace
} // namespace tessivane::test::analyzer2107
