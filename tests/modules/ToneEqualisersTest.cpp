// The graphic and parametric equalisers and Tiltwerk in the engine, fed from the host's input, and
// their states driven directly where a ramp's end is the point.

#include "PatchPlayer.h"
#include "SignalMeasures.h"

#include "modules/tone/GraphicEq.h"
#include "modules/tone/ParametricEq.h"
#include "modules/tone/Tiltwerk.h"

#include <gtest/gtest.h>

#include <string>

namespace tessivane::test::tone_equalisers
{
namespace
{
constexpr std::int32_t inputId = 1;
constexpr std::int32_t moduleId = 2;
constexpr double rate = 48000.0;

// The gain in dB that module `kind`, with `setUp` applied, gives a sine at `frequency` on its left
// output; the host's right channel carries `control` (patched into `controlInput` when >= 0).
template <typename SetUp>
double measuredGainDb (Kind kind, double frequency, SetUp&& setUp, int controlInput = -1, float control = 0.0f)
{
    // Each call builds a fresh player, so no filter history carries over between the probes of one
    // test.
    PatchPlayer player (rate);
    player.add (inputId, kinds::audioInput);
    player.add (moduleId, kind);
    player.connect (inputId, 0, moduleId, 0);
    if (controlInput >= 0)
        player.connect (inputId, 1, moduleId, controlInput);
    // The parameters are set before the start, so the first build already has them and no rebuild
    // is needed.
    setUp (player);
    player.watch (moduleId, 0);
    player.start();
    const int length = (int)rate;
    for (int i = 0; i < length; ++i)
    {
        player.hostLeft.push_back (0.25f * measures::sineAt (frequency, rate, i));
        // Without a control the right channel only mirrors the left and is patched nowhere; with
        // one it is a constant, so the module sees a steady control for the whole recording.
        player.hostRight.push_back (controlInput >= 0 ? control : player.hostLeft.back());
    }
    const auto left = player.record (moduleId, 0, length);
    // Only the second half second, 24000 samples, is measured, which leaves filters and ramps the
    // first half to settle.
    const std::vector<float> settled (left.begin() + length / 2, left.end());
    // Dividing by the sine's own amplitude of 0.25 makes unity gain read 0 dB; an output amplitude
    // of 0.5 would read about 6 dB.
    return measures::decibels (measures::amplitudeAt (settled, frequency, rate) / 0.25);
}

TEST (GraphicEq, BandsExistOnlyBelowHalfTheSampleRate)
{
    // The centres lie an octave apart with the tenth at 16 kHz, and a centre exactly at half the
    // rate does not count: at 32000 Hz the limit is 16 kHz, which leaves 9 bands, and at 8000 Hz
    // it is 4 kHz, which drops bands 8 to 10 and leaves 7.
    for (const auto& [sampleRate, bands] : {std::pair{44100.0, 10}, std::pair{96000.0, 10}, std::pair{32000.0, 9},
                                            std::pair{30000.0, 9}, std::pair{22050.0, 9}, std::pair{8000.0, 7}})
        EXPECT_EQ (GraphicEqState (sampleRate).bandCount, bands) << sampleRate;
}

TEST (GraphicEq, ABoostedBandMeasuresItsGainAtItsCentreAndLeavesFarBandsFlat)
{
    struct Case
    {
        const char* gainId;
        const char* qId;
        float q;
        // The far probe sits four or five octaves from the centre, where the bell's skirt must
        // have died away to within half a decibel.
        double centre, far;
    };
    for (const auto& c : {Case{"gain3", "q3", 1.4142135f, 125.0, 4000.0}, Case{"gain6", "q6", 1.4142135f, 1000.0, 62.5},
                          Case{"gain9", "q9", 4.0f, 8000.0, 500.0}})
    {
        SCOPED_TRACE (c.gainId);
        const auto boost = [&] (PatchPlayer& player)
        {
            player.set (moduleId, c.gainId, 6.0f);
            player.set (moduleId, c.qId, c.q);
        };
        EXPECT_NEAR (measuredGainDb (kinds::tenBandEq, c.centre, boost), 6.0, 0.5);
        EXPECT_NEAR (measuredGainDb (kinds::tenBandEq, c.far, boost), 0.0, 0.5);
    }
}

TEST (GraphicEq, ABandSetBackToFlatFadesOutOverTwentyMillisecondsThenPassesTheInputExactly)
{
    GraphicEqState state (rate);
    // The first ten values are the bands' gains in dB and the last ten their Qs, handed over below
    // as two pointers into the one array. Index 5 is thus the gain of the sixth band.
    std::array<float, 20> parameters{};
    std::fill (parameters.begin() + 10, parameters.end(), 1.4142135f);
    parameters[5] = 9.0f;
    state.setTargets (parameters.data(), parameters.data() + 10);
    juce::Random random (3);
    const auto noise = [&] { return (double)random.nextFloat() - 0.5; };
    // Running 100 ms of noise with the boost on fills the band's filter memory, so the fade that
    // follows starts from a band that is really sounding.
    for (int i = 0; i < 4800; ++i)
        state.process ({noise(), noise()});

    parameters[5] = 0.0f;
    state.setTargets (parameters.data(), parameters.data() + 10);
    const int fade = (int)(0.02 * rate);
    bool changedDuringFade = false;
    // The fade is 960 samples, but only 959 are run here. The 960th falls to the exact comparison
    // below, so the ramp must have ended by that sample and not one later.
    for (int i = 0; i < fade - 1; ++i)
    {
        const double x = noise();
        const double y = state.process ({x, x})[0];
        changedDuringFade = changedDuringFade || y != x;
    }
    EXPECT_TRUE (changedDuringFade);
    for (int i = 0; i < 480; ++i)
    {
        const double x = noise();
        ASSERT_EQ (state.process ({x, x})[0], x) << i;
    }
    // The silent band must also have dropped its memory; otherwise remains of the old noise could
    // sound when the band is raised again.
    EXPECT_EQ (state.bands[5].states, (std::array<std::array<double, 2>, 2>{}));
}

TEST (ParametricEq, ControlInputsAddTwelveDecibelsPerUnitOfGainAndAnOctavePerUnitOfFrequencyOrQ)
{
    // Each case drives one control input of one band and measures at a single frequency. The third
    // case asks for 18 + 12 = 30 dB and must stop at 24; the frequency cases move band 1 from 120
    // to 240 Hz and probe both places.
    struct Case
    {
        const char* name;
        int band;    // 1..4
        int control; // 0 FREQ, 1 GAIN, 2 Q
        float cv;
        float gain;      // the band's Gain parameter
        double probe;    // Hz
        double expected; // dB
    };
    // Band 3 sits at 2200 Hz, band 1 at 120 Hz (defaults); Q 1.
    for (const auto& c :
         {Case{"gain +1", 3, 1, 1.0f, 0.0f, 2200.0, 12.0}, Case{"gain -0.5", 3, 1, -0.5f, 0.0f, 2200.0, -6.0},
          Case{"gain sum held at 24 dB", 3, 1, 1.0f, 18.0f, 2200.0, 24.0},
          Case{"frequency +1", 1, 0, 1.0f, 12.0f, 240.0, 12.0},
          // A bell of A^2 at its centre gives ((1 - r^2)^2 + (A r / Q)^2) / ((1 - r^2)^2 + (r / (A Q))^2) in
          // power at r times its centre: 4.0 dB an octave off at Q 1, 1.4 dB at Q 2.
          Case{"frequency +1 leaves the old centre", 1, 0, 1.0f, 12.0f, 120.0, 4.0},
          Case{"Q +1 narrows the bell", 3, 2, 1.0f, 12.0f, 4400.0, 1.4}})
    {
        SCOPED_TRACE (c.name);
        const auto setUp = [&] (PatchPlayer& player)
        { player.set (moduleId, ("gain" + std::to_string (c.band)).c_str(), c.gain); };
        // Inputs 0 and 1 come before the controls, which follow in threes per band: GAIN of band 3
        // is 2 + 3 * 2 + 1 = 9.
        const int input = 2 + 3 * (c.band - 1) + c.control;
        EXPECT_NEAR (measuredGainDb (kinds::fourBandParametricEq, c.probe, setUp, input, c.cv), c.expected, 0.5);
    }
}

TEST (ParametricEq, ABypassedBandFadesOutOverFiveMillisecondsThenPassesTheInputExactly)
{
    ParametricEqState state (rate);
    const ParametricEqSettings unpatched;
    // Four triples of frequency, gain and Q come first, then the bypass switches from index 12,
    // which start at zero. Only band 1 has any gain, so any change to the signal comes from it.
    std::array<float, 16> parameters{120.0f,  12.0f, 1.0f, 500.0f,   0.0f, 1.0f,
                                     2200.0f, 0.0f,  1.0f, 10000.0f, 0.0f, 1.0f};
    state.setTargets (parameters.data());
    juce::Random random (5);
    // Every sample calls follow before process, here with no control patched, and returns the
    // input beside the left output so that the two can be compared exactly.
    const auto step = [&]
    {
        const double x = (double)random.nextFloat() - 0.5;
        state.follow ({}, unpatched);
        return std::pair{x, state.process ({x, x})[0]};
    };
    for (int i = 0; i < 4800; ++i)
        step();

    parameters[12] = 1.0f; // "Bypassed"
    state.setTargets (parameters.data());
    const int fade = (int)(0.005 * rate);
    bool changedDuringFade = false;
    // As with the graphic equaliser, one sample less than the fade's 240 is run, so the 240th must
    // already equal its input.
    for (int i = 0; i < fade - 1; ++i)
    {
        const auto [x, y] = step();
        changedDuringFade = changedDuringFade || y != x;
    }
    EXPECT_TRUE (changedDuringFade);
    for (int i = 0; i < 480; ++i)
    {
        const auto [x, y] = step();
        ASSERT_EQ (y, x) << i;
    }
}

TEST (Tiltwerk, TheTypeChoosesWhichShelvesTiltTheSpectrum)
{
    struct Case
    {
        const char* name;
        float tilt, type, cv;
        double low, high; // dB at 30 Hz and 16 kHz around a 1 kHz cutoff
    };
    // The sign of the tilt decides which end falls: Cut keeps only the falling shelf, so +6 lowers
    // the lows and -6 lowers the highs. A TILT unit is worth 12 dB, so +2 on top of 6 asks for 30
    // dB and is held at 24.
    for (const auto& c : {Case{"Mix", 6.0f, 0.0f, 0.0f, -6.0, 6.0}, Case{"Cut", 6.0f, 1.0f, 0.0f, -6.0, 0.0},
                          Case{"Boost", 6.0f, 2.0f, 0.0f, 0.0, 6.0}, Case{"Cut, darker", -6.0f, 1.0f, 0.0f, 0.0, -6.0},
                          Case{"TILT +0.5 adds 6 dB", 0.0f, 0.0f, 0.5f, -6.0, 6.0},
                          Case{"TILT +2 is held at 24 dB", 6.0f, 0.0f, 2.0f, -24.0, 24.0}})
    {
        SCOPED_TRACE (c.name);
        const auto setUp = [&] (PatchPlayer& player)
        {
            player.set (moduleId, "tilt", c.tilt);
            player.set (moduleId, "shelf-type", c.type);
        };
        // TILT stays patched even where the control is 0, which must then leave the parameter's
        // tilt unchanged.
        EXPECT_NEAR (measuredGainDb (kinds::tiltwerk, 30.0, setUp, 2, c.cv), c.low, 0.3);
        EXPECT_NEAR (measuredGainDb (kinds::tiltwerk, 16000.0, setUp, 2, c.cv), c.high, 0.3);
    }
}

TEST (Tiltwerk, CutoffInputMovesThePivotAnOctavePerUnit)
{
    // Half of the shelf's swing lies at the pivot: at 2 kHz once CUTOFF +1 moves a 1 kHz pivot there.
    const auto setUp = [] (PatchPlayer& player) { player.set (moduleId, "tilt", 12.0f); };
    const double atPivot = measuredGainDb (kinds::tiltwerk, 2000.0, setUp, 3, 1.0f);
    // The same cable carrying 0 gives the reference: 2 kHz is then an octave above the pivot,
    // already on the boosted side, and must read at least 3 dB more.
    const double unmoved = measuredGainDb (kinds::tiltwerk, 2000.0, setUp, 3, 0.0f);
    EXPECT_NEAR (atPivot, 0.0, 1.0);
    EXPECT_GT (unmoved, atPivot + 3.0);
}

TEST (Tiltwerk, FlatAndUnclippedPassesTheInputExactly)
{
    TiltwerkState state (rate);
    state.setTargets (0.0f, 1000.0f, 0, false);
    juce::Random random (9);
    for (int i = 0; i < 2000; ++i)
    {
        // The noise spans -2 to 2, well past full scale, so any clipping left on would show; the
        // opposite signs would reveal swapped sides.
        const float x = random.nextFloat() * 4.0f - 2.0f;
        ASSERT_EQ (state.process ({x, -x}, 0.0f, 0.0f), (std::array<float, 2>{x, -x})) << i;
    }
}

TEST (Tiltwerk, SoftClipFadesToTanhOverTenMilliseconds)
{
    TiltwerkState state (rate);
    state.setTargets (0.0f, 1000.0f, 0, false);
    // One sample is played with the clip off, so the switch reaches a state that is already
    // running.
    state.process ({2.0f, 2.0f}, 0.0f, 0.0f);
    state.setTargets (0.0f, 1000.0f, 0, true);
    const int fade = (int)(0.01 * rate);
    // This is the first sample of the 480-sample fade, so the output must still lie above tanh
    // (2), about 0.964.
    const float halfway = state.process ({2.0f, 2.0f}, 0.0f, 0.0f)[0];
    EXPECT_GT (halfway, std::tanh (2.0f));
    // These 239 calls and the one above make 240, so the next sample is the 241st, just past the
    // middle; the tolerance of 0.01 covers that one step around the expected 1.482.
    for (int i = 1; i < fade / 2; ++i)
        state.process ({2.0f, 2.0f}, 0.0f, 0.0f);
    EXPECT_NEAR (state.process ({2.0f, 2.0f}, 0.0f, 0.0f)[0], 0.5f * (2.0f + std::tanh (2.0f)), 0.01f);
    // A further full fade length runs well past the end, after which only the tanh curve may
    // remain.
    for (int i = 0; i < fade; ++i)
        state.process ({2.0f, 2.0f}, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ (state.process ({2.0f, 2.0f}, 0.0f, 0.0f)[0], std::tanh (2.0f));
}
} // namespace
} // namespace tessivane::test::tone_equalisers
