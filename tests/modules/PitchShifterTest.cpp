// The Pitch Shifter: the Live engine's sizes and its transposition of a sine, a clean pass at 0
// semitones, the spectral modes' latency and their shared set-up, and the control ranges.

#include "SignalMeasures.h"

#include "modules/effects/PitchShifter.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::pitch_shifter_test
{
namespace
{
using namespace measures;

// Sends sines, noise and impulses through PitchShifterState one sample at a time and judges the
// output by its amplitude at chosen frequencies, by exact equality, or by the sample at which
// something is first heard. The state takes its rate and mode when built, while the controls come
// with each process call, so changing the mode means building a new state. Tests that measure a
// level first drop the opening quarter second, so the start-up does not count.
constexpr double rate = 48000.0;

TEST (LivePitchShifter, IsSizedForTheRate)
{
    LivePitchShifter live;
    live.prepare (rate);
    // The ring is the first power of two that holds the longest delay: 1503 samples need 2048. The
    // lower rate further down leaves fewer bands, 19 against 22.
    EXPECT_DOUBLE_EQ (live.longestDelay(), 1503.0);
    EXPECT_EQ (live.ringSize(), 2048);
    EXPECT_EQ (live.analysisGuard(), 226);
    EXPECT_EQ (live.bandCount(), 22);
    LivePitchShifter slower;
    slower.prepare (22050.0);
    EXPECT_EQ (slower.bandCount(), 19);
}

// Feeds the same sine of amplitude 0.5 to both sides and keeps the left output. The state belongs
// to the caller and carries on between calls, but the sine's phase starts again at sample 0.
std::vector<float> shiftSine (PitchShifterState& state, const PitchShifterControls& controls, double hz, int samples)
{
    std::vector<float> out;
    for (int i = 0; i < samples; ++i)
    {
        const float x = 0.5f * sineAt (hz, rate, i);
        out.push_back (state.process (controls, x, x).first);
    }
    return out;
}

TEST (PitchShifter, LiveTransposesASineByAnOctave)
{
    // The expected pitch is 440 Hz times 2^(semitones / 12): 880 at +12, 220 at -12 and about
    // 659.3 at +7. The first entry spells out std::pair because the braces after it give the list
    // no element type.
    for (const auto& [semitones, expected] :
         {std::pair{12.0f, 880.0}, {-12.0f, 220.0}, {7.0f, 440.0 * std::exp2 (7.0 / 12.0)}})
    {
        PitchShifterState state{rate, 0};
        PitchShifterControls controls;
        controls.transpose = semitones;
        auto out = shiftSine (state, controls, 440.0, (int)rate);
        // The cast applies before the division: 48000 / 4 drops 12000 samples and leaves 36000 to
        // measure.
        out.erase (out.begin(), out.begin() + (long)rate / 4);
        const double wanted = amplitudeAt (out, expected, rate);
        // The input has amplitude 0.5, so 0.3 allows a loss of about 4.4 dB. What is left at 440
        // Hz must then be under a tenth of the transposed tone.
        EXPECT_GT (wanted, 0.3) << semitones;
        EXPECT_LT (decibels (amplitudeAt (out, 440.0, rate) / wanted), -20.0) << semitones;
    }
}

TEST (PitchShifter, LiveAtZeroSemitonesPassesTheInput)
{
    PitchShifterState state{rate, 0};
    const PitchShifterControls controls;
    juce::Random random (6);
    for (int i = 0; i < 4800; ++i)
    {
        const float l = random.nextFloat() - 0.5f, r = random.nextFloat() - 0.5f;
        const auto [yl, yr] = state.process (controls, l, r);
        // Equality is exact and against the input of the same call, so a delay of one sample or a
        // rounding error would fail.
        ASSERT_EQ (yl, l);
        ASSERT_EQ (yr, r);
    }
}

TEST (PitchShifter, SpectralModesDelayTheDrySignalByTheirLatency)
{
    struct Case
    {
        int mode;
        int latency;
    };
    // With a hop of 384 samples (8 ms) the latencies are six hops, 2304, and three hops, 1152.
    for (const auto& c : {Case{1, 2304}, Case{2, 1152}})
    {
        PitchShifterState state{rate, c.mode};
        ASSERT_NE (state.setup, nullptr);
        EXPECT_EQ (state.setup->hop(), 384);
        EXPECT_EQ (state.latency(), c.latency);
        PitchShifterControls controls;
        // With no wet signal in the mix, the first non-zero output is the dry impulse, and its
        // index is the delay. If nothing comes within three latencies, heard stays -1 and the
        // comparison fails.
        controls.mix = 0.0f;
        int heard = -1;
        for (int i = 0; i < 3 * c.latency && heard < 0; ++i)
            if (state.process (controls, i == 0 ? 1.0f : 0.0f, 0.0f).first != 0.0f)
                heard = i;
        EXPECT_EQ (heard, c.latency) << c.mode;
    }
    const PitchShifterState quality{rate, 1};
    // The window spans nine hops, 9 x 384 = 3456, and the transform is the next power of two,
    // 4096.
    EXPECT_EQ (quality.setup->windowLength(), 3456);
    EXPECT_EQ (quality.setup->fftSize(), 4096);
    // A rate so low that 24 ms is under 64 samples still has 64 samples of latency.
    EXPECT_EQ (PitchShifterState (2000.0, 2).latency(), 64);
}

TEST (PitchShifter, SpectralModesTransposeAChordWithoutAllocating)
{
    // Two partials (a frame with a single spectral peak is left alone).
    const auto chord = [] (int i) { return 0.3f * sineAt (440.0, rate, i) + 0.3f * sineAt (660.0, rate, i); };
    for (const int mode : {1, 2})
        for (const float semitones : {12.0f, -5.0f})
        {
            PitchShifterState state{rate, mode};
            PitchShifterControls controls;
            controls.transpose = semitones;
            std::vector<float> out;
            // Reserved before the counted section, so push_back never grows the vector there and
            // an allocation counted comes from processing.
            out.reserve ((size_t)rate);
            const auto allocations = test::allocationsDuring (
                [&]
                {
                    for (int i = 0; i < (int)rate; ++i)
                        out.push_back (state.process (controls, chord (i), chord (i)).first);
                });
            EXPECT_EQ (allocations, 0u);
            out.erase (out.begin(), out.begin() + (long)rate / 4);
            // At +12 the partials move to 880 and 1320 Hz, at -5 to about 330 and 494, clear of
            // the old places. A shift of +7 would not do here: 440 would land near 659, where the
            // check expects the 660 partial to be gone.
            const double factor = std::exp2 (semitones / 12.0);
            for (const double partial : {440.0, 660.0})
            {
                const double moved = amplitudeAt (out, partial * factor, rate);
                EXPECT_GT (moved, 0.2) << mode << ", " << semitones << ", " << partial;
                EXPECT_LT (decibels (amplitudeAt (out, partial, rate) / moved), -20.0) << mode << ", " << semitones;
            }
        }
}

TEST (RadixTwoFft, ASineLandsInItsBinAndInverseUndoesForward)
{
    const RadixTwoFft fft{64};
    std::vector<std::complex<float>> data (64);
    for (int i = 0; i < 64; ++i)
        data[(size_t)i] = {std::cos (2.0f * std::numbers::pi_v<float> * 5.0f * (float)i / 64.0f), 0.0f};
    fft.forward (data.data());
    // A real cosine of five cycles splits evenly between bin 5 and its mirror 64 - 5 = 59, each 64
    // / 2 = 32, so the forward transform does not scale.
    for (int k = 0; k < 64; ++k)
        EXPECT_NEAR (std::abs (data[(size_t)k]), k == 5 || k == 59 ? 32.0f : 0.0f, 1.0e-4f) << k;

    juce::Random random (8);
    for (auto& value : data)
        value = {random.nextFloat() - 0.5f, random.nextFloat() - 0.5f};
    // Both transforms work in place, so the input is copied first. As forward is unscaled, inverse
    // has to divide by 64 for the values to come back.
    const auto original = data;
    fft.forward (data.data());
    fft.inverse (data.data());
    for (size_t i = 0; i < data.size(); ++i)
        EXPECT_NEAR (std::abs (data[i] - original[i]), 0.0f, 1.0e-5f) << i;
}

TEST (PitchShifter, ShiftersOfOneModeAndRateShareTheirSetUp)
{
    const PitchShifterState a{rate, 2}, b{rate, 2}, other{rate, 1}, elsewhere{44100.0, 2};
    // Compares the pointers, not the contents: equal mode and rate give one object, and a
    // difference in either gives another.
    EXPECT_EQ (a.setup, b.setup);
    EXPECT_NE (a.setup, other.setup);
    EXPECT_NE (a.setup, elsewhere.setup);
}

TEST (PitchShifter, FormantShiftReshapesTheSpectrumOnlyWhenFormantsAreOn)
{
    // A lone 1 kHz partial: moving the formants an octave leaves no energy where the envelope is read
    // from, so the band around 1 kHz is cut; with formants "Off" it passes untouched.
    for (const float mode : {0.0f, 1.0f})
    {
        PitchShifterState state{rate, 0};
        PitchShifterControls controls;
        controls.formantMode = mode;
        controls.formantShift = 12.0f;
        auto out = shiftSine (state, controls, 1000.0, (int)rate / 2);
        out.erase (out.begin(), out.begin() + (long)rate / 4);
        // Relative to the input amplitude of 0.5, so 0 dB means unchanged and -6 dB about half.
        const double level = decibels (amplitudeAt (out, 1000.0, rate) / 0.5);
        if (mode == 0.0f)
            EXPECT_NEAR (level, 0.0, 0.01);
        else
            EXPECT_LT (level, -6.0);
    }
}

TEST (PitchShifter, ModeAndControlRanges)
{
    // Values round to the nearest mode with halves going up, and a value that is not a number
    // gives mode 0.
    for (const auto& [value, mode] :
         {std::pair{0.0f, 0}, {0.49f, 0}, {0.5f, 1}, {1.49f, 1}, {1.5f, 2}, {2.0f, 2}, {NAN, 0}})
        EXPECT_EQ (pitchShifterMode (value), mode) << value;

    PitchShifterState state{rate, 0};
    PitchShifterControls controls;
    controls.transpose = 12.0f;
    controls.transposeInput = 2.0f; // held to 24 semitones
    controls.fineInput = 2.0f;      // held to 100 cents
    state.process (controls, 0.0f, 0.0f);
    // The limit of 24 holds for control and input together, and fine tuning adds its 100 cents on
    // top: 24 + 1 = 25. Limiting the input alone would give 12 + 24 + 1 = 37. The silent process
    // call is what fills in semitones.
    EXPECT_FLOAT_EQ (state.semitones, 25.0f);
    // With formants "Off" the formant shift and its input are ignored.
    controls.formantShift = 12.0f;
    controls.shiftInput = 1.0f;
    PitchShifterState off{rate, 0};
    off.process (controls, 0.0f, 0.0f);
    EXPECT_EQ (off.formantShift, 0.0f);
    controls.formantMode = 1.0f;
    PitchShifterState tracking{rate, 0};
    tracking.process (controls, 0.0f, 0.0f);
    // The control is already at 12, and the input at 1.0 does not take the sum beyond it.
    EXPECT_EQ (tracking.formantShift, 12.0f);
}
} // namespace
} // namespace tessivane::pitch_shifter_test
