// The Frequency Shifter: a sine moves by the shift in hertz (the SHIFT input in kilohertz), an idle
// shifter passes its input exactly, and loud feedback stays bounded.

#include "SignalMeasures.h"

#include "modules/effects/FrequencyShifter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::frequency_shifter_test
{
namespace
{
using namespace measures;

// Each test calls process once per sample and checks the left and right outputs it returns. The
// sine test goes through shiftSine and measures amplitudes at single frequencies, while the others
// compare samples directly or look into the state's phase, active and feedback members. State
// carries over between calls, so the order of the settings within a test matters.
constexpr double rate = 48000.0;

// Runs one second through a new state and returns the left output without its first 12000 samples,
// so the start-up does not blur the measured amplitudes. 36000 samples remain.
std::vector<float> shiftSine (const FrequencyShifterControls& controls, double hz, float amplitude = 0.5f)
{
    FrequencyShifterState state{rate};
    std::vector<float> out;
    for (int i = 0; i < (int)rate; ++i)
    {
        const float x = amplitude * sineAt (hz, rate, i);
        out.push_back (state.process (controls, x, x).first);
    }
    out.erase (out.begin(), out.begin() + (long)rate / 4);
    return out;
}

TEST (FrequencyShifter, MovesEveryPartialByTheShiftInHertz)
{
    struct Case
    {
        float knob, input;
        double in, expected;
    };
    // Knob and input add up: 50 Hz + 1 kHz moves 1000 Hz to 2050 Hz. In the last case the sum of
    // 5050 Hz is held to 5000 Hz, so 3000 Hz lands on 8000 and not 8050.
    for (const auto& c : {Case{50.0f, 1.0f, 1000.0, 2050.0}, Case{50.0f, 0.0f, 1000.0, 1050.0},
                          Case{-300.0f, 0.0f, 1000.0, 700.0}, Case{50.0f, 5.0f, 3000.0, 8000.0}})
    {
        FrequencyShifterControls controls;
        controls.shiftKnob = c.knob;
        controls.shiftInput = c.input;
        const auto out = shiftSine (controls, c.in);
        // The unwanted tones are measured relative to this level. The other sideband mirrors the
        // wanted one about the input: for 1000 Hz moved to 700 it lies at 1300.
        const double wanted = amplitudeAt (out, c.expected, rate);
        EXPECT_NEAR (wanted, 0.5, 0.02) << c.knob << " Hz + " << c.input << " kHz";
        // The other sideband and the input are gone.
        EXPECT_LT (decibels (amplitudeAt (out, 2.0 * c.in - c.expected, rate) / wanted), -40.0) << c.knob;
        EXPECT_LT (decibels (amplitudeAt (out, c.in, rate) / wanted), -40.0) << c.knob;
    }
}

TEST (FrequencyShifter, NoShiftAndNoRegenPassesTheInputExactly)
{
    FrequencyShifterState state{rate};
    FrequencyShifterControls controls;
    controls.shiftKnob = 0.0f;
    juce::Random random (9);
    for (int i = 0; i < (int)rate / 10; ++i)
    {
        const float l = random.nextFloat() - 0.5f, r = random.nextFloat() - 0.5f;
        const auto [yl, yr] = state.process (controls, l, r);
        ASSERT_EQ (yl, l) << i;
        ASSERT_EQ (yr, r) << i;
    }
    // While idle the oscillator must stand still, not just go unheard.
    EXPECT_EQ (state.phase, 0.0);

    // A shift that returns to 0 fades the shifter out and leaves the input untouched once settled.
    controls.shiftKnob = 200.0f;
    // A tenth of a second at 200 Hz brings the shifter in, so that the return to 0 has something
    // to fade out.
    for (int i = 0; i < 4800; ++i)
        state.process (controls, 0.3f, 0.3f);
    controls.shiftKnob = 0.0f;
    for (int i = 0; i < (int)(0.06 * rate); ++i)
        state.process (controls, 0.3f, 0.3f);
    // Exactly 0 is required, as the sample-for-sample comparison below leaves no room for a
    // remainder of the shifted sound.
    EXPECT_EQ (state.active, 0.0f);
    EXPECT_EQ (state.process (controls, 0.25f, -0.5f), (std::pair{0.25f, -0.5f}));
}

TEST (FrequencyShifter, LoudInputWithFullRegenStaysBounded)
{
    FrequencyShifterState state{rate};
    FrequencyShifterControls controls;
    controls.shiftKnob = 7.0f;
    controls.regenKnob = 0.95f;
    controls.regenInput = 5.0f; // held to 0.95
    float largest = 0.0f;
    for (int i = 0; i < 2 * (int)rate; ++i)
    {
        // A burst at 30 times full scale charges the feedback for 0.1 s, then a single NaN arrives
        // during the silence. Even that sample must give a finite output.
        const float x = i < 4800 ? 30.0f * sineAt (300.0, rate, i) : (i == 9000 ? NAN : 0.0f);
        const auto [l, r] = state.process (controls, x, x);
        ASSERT_TRUE (std::isfinite (l) && std::isfinite (r)) << i;
        // The peak is taken after the burst, so it measures what the feedback sustains and not the
        // loud input.
        if (i > 4800)
            largest = std::max (largest, std::abs (l));
    }
    EXPECT_LT (largest, 64.0f);
    // The stored feedback is checked too, since it feeds later samples.
    for (const auto& f : state.feedback)
        EXPECT_TRUE (std::isfinite (f));
}
} // namespace
} // namespace tessivane::frequency_shifter_test
