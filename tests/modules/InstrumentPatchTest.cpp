// The standalone instrument's starting patch played end to end: MIDI In, Oscillator, filter, VCA with
// the ADSR on its CV, Tape Echo and Audio Output. The voice is heard with the echo's mix at 0 (which
// passes its input exactly) and the LFO still, and the echo with its own defaults.

#include "support/InstrumentPatch.h"
#include "PatchPlayer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::test::instrument_patch
{
namespace
{
constexpr double rate = 48000.0;
constexpr std::int32_t echoId = 7;

// The voice alone: the echo's mix at 0, and the LFO still (amount 0), so the cutoff stays at its knob.
void dryEcho (Patch& patch)
{
    for (auto& module : patch.modules)
        if (module.id == echoId)
            module.parameters[2] = 0.0f;
        else if (module.kind == kinds::lfo)
            module.parameters[1] = 0.0f;
}

// The RMS of `signal` over `seconds` from `from` seconds.
double windowRms (const std::vector<float>& signal, double from, double seconds)
{
    return rmsOf (signal, (size_t)(from * rate), (size_t)((from + seconds) * rate));
}

TEST (InstrumentPatch, ANoteSoundsAtItsPitchThroughTheEnvelope)
{
    InstrumentPlayer player (rate, 1, 64, &dryEcho);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 69, (juce::uint8)100), 0);
    midi.addEvent (juce::MidiMessage::noteOff (1, 69), (int)(1.0 * rate));
    const auto out = player.play ((int)(2.5 * rate), midi);
    ASSERT_GT (peakOf (out), 0.1f);

    // The default saw at note 69: 440 Hz, measured over the sustained part.
    const std::vector<float> sustained (out.begin() + (int)(0.5 * rate), out.begin() + (int)(1.0 * rate));
    EXPECT_NEAR (zeroCrossingFrequency (sustained, rate), 440.0, 0.05);

    // The ADSR's defaults: 20 ms attack, 0.4 s decay to 65 %, 0.8 s release. A saw of peak 0.4 has
    // RMS 0.4 / sqrt 3; the level follows the envelope.
    const double sawRms = 0.4 / std::sqrt (3.0);
    const double sustain = windowRms (out, 0.7, 0.2) / sawRms;
    const double peak = windowRms (out, 0.018, 0.004) / sawRms;
    EXPECT_NEAR (peak / sustain, 1.0 / 0.65, 0.05);
    EXPECT_LT (windowRms (out, 0.0, 0.002), 0.1 * windowRms (out, 0.018, 0.004));    // the attack starts silent
    EXPECT_NEAR (windowRms (out, 1.4, 0.02) / windowRms (out, 0.7, 0.2), 0.5, 0.03); // half way down the release
    EXPECT_EQ (peakOf (out, (size_t)(1.85 * rate)), 0.0f);                           // released: silence
}

// The amplitude of the sinusoid at `frequency` in `signal` (Goertzel over the whole signal).
double amplitudeAt (const std::vector<float>& signal, double frequency)
{
    const double w = 2.0 * 3.14159265358979323846 * frequency / rate;
    double s1 = 0.0, s2 = 0.0;
    for (const float x : signal)
    {
        const double s = (double)x + 2.0 * std::cos (w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - 2.0 * std::cos (w) * s1 * s2;
    return 2.0 * std::sqrt (std::max (power, 0.0)) / (double)signal.size();
}

TEST (InstrumentPatch, SixteenVoicesPlayAChordAtItsPitches)
{
    InstrumentPlayer player (rate, 16, 64, &dryEcho);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 57, (juce::uint8)100), 0);
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, (juce::uint8)100), 0);
    const auto out = player.play ((int)(1.0 * rate), midi);
    // Half a second of sustain holds 110 and about 165 cycles of A3 (220 Hz) and E4 (329.63 Hz): each
    // saw's fundamental has amplitude 0.4 x 2 / pi at the 65 % sustain.
    const std::vector<float> sustained (out.begin() + (int)(0.5 * rate), out.end());
    const double expected = 0.4 * 2.0 / 3.14159265358979323846 * 0.65;
    EXPECT_NEAR (amplitudeAt (sustained, 220.0), expected, 0.1 * expected);
    EXPECT_NEAR (amplitudeAt (sustained, 329.6276), expected, 0.1 * expected);
    EXPECT_LT (amplitudeAt (sustained, 275.0), 0.05 * expected); // nothing between them
}
TEST (InstrumentPatch, TheEchoRepeatsTheNoteAfterTheVoiceHasEnded)
{
    InstrumentPlayer dry (rate, 1, 64, &dryEcho), wet (rate, 1);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 69, (juce::uint8)100), 0);
    midi.addEvent (juce::MidiMessage::noteOff (1, 69), (int)(0.1 * rate));
    const auto voice = dry.play ((int)(4.0 * rate), midi);
    const auto echoed = wet.play ((int)(4.0 * rate), midi);
    // The voice has released by 1 s; its repeats (every 0.375 s, feedback 0.35) go on, fading.
    EXPECT_EQ (peakOf (voice, (size_t)(1.0 * rate)), 0.0f);
    const double early = windowRms (echoed, 1.0, 0.5), late = windowRms (echoed, 2.5, 0.5);
    EXPECT_GT (early, 0.005);
    EXPECT_LT (late, early);
    EXPECT_LT (peakOf (echoed), 1.0f);
}
} // namespace
} // namespace tessivane::test::instrument_patch
