// The Quad Peak Filter measured with quiet sines: its band-pass peaks sit at the cutoff with no spread
// and 1.5 octaves below and above it at full spread; full resonance rings from silence, bounded.

#include "SignalMeasures.h"

#include "modules/filters/QuadPeakFilter.h"

#include <gtest/gtest.h>

namespace tessivane::quad_peak_filter_test
{
namespace
{
using namespace measures;

constexpr double rate = 48000.0;
constexpr float amplitude = 0.01f;

double gainAt (QuadPeakSettings settings, double frequency)
{
    QuadPeakState state{rate};
    std::vector<float> out;
    for (int i = 0; i < (int)rate; ++i)
    {
        const float x = amplitude * sineAt (frequency, rate, i);
        out.push_back (state.process (settings, x, x).first);
    }
    out.erase (out.begin(), out.begin() + (long)(rate / 2));
    return decibels (amplitudeAt (out, frequency, rate) / amplitude);
}

QuadPeakSettings bandPass (float spread)
{
    QuadPeakSettings settings;
    settings.cutoff = 1000.0f;
    settings.spreadLeft = settings.spreadRight = spread;
    settings.mode = 1.0f;
    settings.drive = 0.0f;
    return settings;
}

TEST (QuadPeakFilter, WithoutSpreadBothPeaksSitAtTheCutoff)
{
    EXPECT_NEAR (gainAt (bandPass (0.0f), 1000.0), 0.0, 0.3); // two unity peaks, halved by the output stage
    EXPECT_LT (gainAt (bandPass (0.0f), 1500.0), -10.0);
}

TEST (QuadPeakFilter, FullSpreadMovesThePeaksOneAndAHalfOctavesAway)
{
    const double below = 1000.0 * std::exp2 (-1.5), above = 1000.0 * std::exp2 (1.5);
    // One peak of the two at each frequency: half the level.
    EXPECT_NEAR (gainAt (bandPass (1.0f), below), -6.0, 0.5);
    EXPECT_NEAR (gainAt (bandPass (1.0f), above), -6.0, 0.5);
    EXPECT_LT (gainAt (bandPass (1.0f), 1000.0), -20.0);
}

TEST (QuadPeakFilter, FullResonanceRingsFromSilenceWithinTheOutputStage)
{
    QuadPeakState state{rate};
    QuadPeakSettings settings = bandPass (0.3f);
    settings.mode = 0.0f; // the low-pass output carries the ringing at full level
    settings.resonance = 1.0f;
    std::vector<float> out;
    for (int i = 0; i < (int)rate; ++i)
        out.push_back (state.process (settings, 0.0f, 0.0f).first);
    out.erase (out.begin(), out.begin() + (long)(rate / 2));
    EXPECT_GT (rms (out), 0.05);
    EXPECT_LE (peak (out), 1.0f);
}

TEST (QuadPeakFilter, ModeValuesRoundToTheNearestAndAreClamped)
{
    EXPECT_EQ (quadPeakMode (2.4f), 2);
    EXPECT_EQ (quadPeakMode (-5.0f), 0);
    EXPECT_EQ (quadPeakMode (17.0f), 3);
    EXPECT_EQ (quadPeakMode (std::nanf ("")), 1);
}
} // namespace
} // namespace tessivane::quad_peak_filter_test
