// The oscillators and Noise in the engine: pitch by zero crossings, level by peak, and the waveforms'
// band-limiting measured against naive shapes in the spectrum.

#include "PatchPlayer.h"

#include "catalogue/KindPositions.h"

#include "dsp/OscillatorWave.h"
#include "modules/oscillators/OscillatorSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <iostream>

namespace tessivane::test::oscillators
{
namespace
{
constexpr std::int32_t oscillatorId = 1;
constexpr double rate = 48000.0;
constexpr double pi = 3.14159265358979323846;

// One second of output 0 of an oscillator of `kind` alone in the patch, set up by `configure`.
template <typename Configure>
std::vector<float> playAlone (Kind kind, Configure&& configure, int port = 0)
{
    PatchPlayer player (rate);
    player.add (oscillatorId, kind);
    configure (player);
    // Outputs without cables may not be computed: send the one measured to the Audio Output.
    player.add (2, kinds::audioOutput);
    player.connect (oscillatorId, port, 2, 0);
    player.start();
    return player.record (oscillatorId, port, (int)rate);
}

TEST (Oscillators, UnpatchedPitchPlaysMiddleC)
{
    for (const Kind kind : {kinds::oscillator, kinds::simpleOscillator, kinds::complexOscillator})
    {
        SCOPED_TRACE (kind);
        // The Simple and Complex Oscillators' sine output; the Oscillator set to its sine.
        const int port = kind == kinds::oscillator ? 0 : kind == kinds::simpleOscillator ? 0 : 1;
        const auto played = playAlone (
            kind,
            [kind] (PatchPlayer& player)
            {
                if (kind == kinds::oscillator)
                    player.set (oscillatorId, "wave", 0.0f);
            },
            port);
        // Crossings interpolated over a second resolve far below a hundredth of a hertz.
        EXPECT_NEAR (zeroCrossingFrequency (played, rate), 261.6256, 0.01);
    }
}

TEST (Oscillators, NoteSixtyNinePlays440HzAtPeakFourTenths)
{
    const auto played = playAlone (kinds::oscillator,
                                   [] (PatchPlayer& player)
                                   {
                                       player.set (oscillatorId, "wave", 0.0f);
                                       player.set (oscillatorId, "tune", 9.0f); // 60 + 9 = note 69
                                   });
    EXPECT_NEAR (zeroCrossingFrequency (played, rate), 440.0, 0.01);
    // The sample nearest a crest lies within half a sample of it: 0.4 (1 - cos (pi 440 / 48000)) < 2e-4.
    EXPECT_NEAR (peakOf (played), 0.4f, 2e-4f);
    EXPECT_LE (peakOf (played), 0.4f);
}

TEST (Oscillators, EveryWaveOfTheOscillatorPeaksNearFourTenths)
{
    for (int wave = 0; wave < 4; ++wave)
    {
        SCOPED_TRACE (wave);
        const auto played = playAlone (kinds::oscillator, [wave] (PatchPlayer& player)
                                       { player.set (oscillatorId, "wave", (float)wave); });
        EXPECT_NEAR (zeroCrossingFrequency (played, rate), 261.6256, 0.02);
        // The step corrections of the saw and square stay inside the naive shape's range.
        EXPECT_GT (peakOf (played), 0.39f);
        EXPECT_LE (peakOf (played), 0.4f + 1e-6f);
    }
}

// The power at every bin of an N-point DFT of `signal`, bins 0 .. N/2.
std::vector<double> powerSpectrum (const std::vector<float>& signal)
{
    const size_t n = signal.size();
    std::vector<std::complex<double>> twiddles (n);
    for (size_t i = 0; i < n; ++i)
        twiddles[i] = std::polar (1.0, -2.0 * pi * (double)i / (double)n);
    std::vector<double> power (n / 2 + 1);
    for (size_t k = 0; k < power.size(); ++k)
    {
        std::complex<double> sum;
        for (size_t i = 0; i < n; ++i)
            sum += (double)signal[i] * twiddles[(i * k) % n];
        power[k] = std::norm (sum);
    }
    return power;
}

// The share of a waveform's power that lies off the harmonics of its fundamental: what folded back
// from above half the sample rate.
template <typename Wave>
double aliasedShare (Wave&& wave, double frequency, size_t length)
{
    std::vector<float> signal (length);
    const double increment = frequency / rate;
    double phase = 0.0;
    for (auto& sample : signal)
    {
        sample = wave (phase, increment);
        phase = wrapPhase (phase + increment);
    }
    const auto power = powerSpectrum (signal);
    const double binHz = rate / (double)length;
    double harmonic = 0.0, aliased = 0.0;
    for (size_t k = 1; k < power.size(); ++k)
    {
        const double hz = (double)k * binHz;
        const double nearest = std::round (hz / frequency) * frequency;
        (std::abs (hz - nearest) < 0.5 * binHz ? harmonic : aliased) += power[k];
    }
    return aliased / (harmonic + aliased);
}

float naiveSaw (double phase, double)
{
    return (float)(2.0 * phase - 1.0);
}
float naiveSquare (double phase, double)
{
    return phase < 0.5 ? 1.0f : -1.0f;
}

// An oscillator with no cable in renders its runs in stretches that skip the sample step's tests; it
// plays, to the bit, what the sample step plays with the same settings (reached here through a silent
// cable into FM): every wave, from notes whose corrections are rare to one (at a low sample rate) whose
// corrections cover most samples, and pulse widths near both ends.
TEST (Oscillators, FreeRunsPlayAsTheSampleStepToTheBit)
{
    namespace position = positions::oscillator;
    constexpr std::int32_t freeId = 1, cabledId = 2, silenceId = 3;
    for (const double sampleRate : {48000.0, 3000.0})
        for (const float wave : {0.0f, 1.0f, 2.0f, 3.0f})
            for (const float tune : {-24.0f, -15.0f, 24.0f})
                for (const float width : {0.5f, 0.07f, 0.93f})
                {
                    SCOPED_TRACE (testing::Message()
                                  << sampleRate << " Hz, wave " << wave << ", tune " << tune << ", width " << width);
                    PatchPlayer player (sampleRate, 64);
                    player.add (silenceId, kinds::audioInput);
                    for (const auto id : {freeId, cabledId})
                    {
                        player.add (id, kinds::oscillator);
                        player.set (id, "wave", wave);
                        player.set (id, "tune", tune);
                        player.set (id, "width", width);
                        player.watch (id, position::output::wave);
                    }
                    player.connect (silenceId, 0, cabledId, position::input::fm);
                    player.start();
                    const auto free = player.record (freeId, position::output::wave, 9600);
                    const auto& cabled = player.heard (cabledId, position::output::wave, 0);
                    ASSERT_EQ (free.size(), cabled.size());
                    for (size_t i = 0; i < free.size(); ++i)
                        ASSERT_EQ (free[i], cabled[i]) << "sample " << i;
                }
}

TEST (OscillatorWaves, SawAndSquareAt5kHzAliasFarLessThanNaiveShapes)
{
    // 4800 samples hold exactly 500 cycles of 5 kHz at 48 kHz: every harmonic falls on a bin, and what
    // folds back lands on multiples of 1 kHz between them.
    constexpr size_t length = 4800;
    const double naiveSawShare = aliasedShare (naiveSaw, 5000.0, length);
    const double sawShare =
        aliasedShare ([] (double t, double w) { return oscillatorWaveSample (sawWave, t, w, 0.5f); }, 5000.0, length);
    const double naiveSquareShare = aliasedShare (naiveSquare, 5000.0, length);
    const double squareShare = aliasedShare (
        [] (double t, double w) { return oscillatorWaveSample (squareWave, t, w, 0.5f); }, 5000.0, length);

    // A naive 5 kHz saw puts a few percent of its power into aliases; the corrected one at least
    // 10 dB less.
    EXPECT_GT (naiveSawShare, 0.01);
    EXPECT_LT (sawShare, naiveSawShare / 10.0);
    EXPECT_GT (naiveSquareShare, 0.01);
    EXPECT_LT (squareShare, naiveSquareShare / 10.0);
    RecordProperty ("sawAliasDb", std::to_string (10.0 * std::log10 (sawShare / naiveSawShare)));
    std::cout << "aliased share: naive saw " << naiveSawShare << ", saw " << sawShare << ", naive square "
              << naiveSquareShare << ", square " << squareShare << "\n";
}

TEST (OscillatorWaves, TriangleAndSineNeedNoCorrection)
{
    EXPECT_FLOAT_EQ (oscillatorWaveSample (triangleWave, 0.5, 0.1, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ (oscillatorWaveSample (triangleWave, 0.0, 0.1, 0.5f), -1.0f);
    EXPECT_NEAR (oscillatorWaveSample (sineWave, 0.25, 0.1, 0.5f), 1.0f, 1e-6f);
}

TEST (OscillatorWaves, PulseWidthSetsTheSquaresDutyCycle)
{
    // Away from its two steps a square of width 0.25 is +1 for a quarter of the cycle.
    int high = 0;
    for (int i = 0; i < 1000; ++i)
        high += oscillatorWaveSample (squareWave, (i + 0.5) / 1000.0, 1.0e-4, 0.25f) > 0.0f ? 1 : 0;
    EXPECT_EQ (high, 250);
}

TEST (Oscillators, NoteAboveTheRangePlaysAtMostFortyFivePercentOfTheRate)
{
    NoteIncrement pitch;
    EXPECT_FLOAT_EQ (pitch.follow (400.0f, rate), 160.0f);
    EXPECT_DOUBLE_EQ (pitch.increment, 0.45);
    EXPECT_FLOAT_EQ (pitch.follow (-400.0f, rate), -60.0f);
    EXPECT_GE (pitch.increment, 1.0e-6);
}

TEST (Oscillators, ComplexOscillatorWithoutFoldOrAmPlaysAPlainSineOnOut)
{
    // OUT is computed only when patched: send it to the Audio Output.
    PatchPlayer player (rate);
    player.add (oscillatorId, kinds::complexOscillator);
    player.add (2, kinds::audioOutput);
    player.connect (oscillatorId, 0, 2, 0);
    for (const char* id : {"timbre", "timbreDepth", "amDepth"})
        player.set (oscillatorId, id, 0.0f);
    player.set (oscillatorId, "order", 0.7f);
    player.start();
    const auto out = player.record (oscillatorId, 0, (int)rate);
    const auto sine = player.record (oscillatorId, 1, 4800);
    EXPECT_NEAR (zeroCrossingFrequency (out, rate), 261.6256, 0.01);
    EXPECT_NEAR (peakOf (out), 0.4f, 1e-3f);
    // A sine carries all its power in the fundamental: RMS = peak / sqrt 2.
    EXPECT_NEAR (rmsOf (out), 0.4 / std::sqrt (2.0), 1e-3);
    (void)sine;
}

TEST (Oscillators, FoldingAddsHarmonicsAtLowPitch)
{
    PatchPlayer player (rate);
    player.add (oscillatorId, kinds::complexOscillator);
    player.add (2, kinds::audioOutput);
    player.connect (oscillatorId, 0, 2, 0);
    player.set (oscillatorId, "timbre", 0.8f);
    player.set (oscillatorId, "order", 0.0f);
    player.start();
    const auto out = player.record (oscillatorId, 0, (int)rate);
    // The folded sine crosses zero several times per cycle: far more crossings than its pitch.
    EXPECT_GT (zeroCrossingFrequency (out, rate, 4800), 3.0 * 261.6256);
    EXPECT_LE (peakOf (out), 0.4f * 1.5f);
}

TEST (Noise, BrownNeverExceedsTheLevel)
{
    PatchPlayer player (rate);
    player.add (oscillatorId, kinds::noise);
    player.set (oscillatorId, "colour", 2.0f);
    player.set (oscillatorId, "level", 1.0f);
    player.start();
    const auto brown = player.record (oscillatorId, 0, (int)rate * 2);
    EXPECT_LE (peakOf (brown), 1.0f);
    EXPECT_GT (rmsOf (brown), 0.01);
}

TEST (Noise, WhiteAtLevelHasUniformRms)
{
    PatchPlayer player (rate);
    player.add (oscillatorId, kinds::noise);
    player.set (oscillatorId, "colour", 0.0f);
    player.set (oscillatorId, "level", 0.5f);
    player.start();
    const auto white = player.record (oscillatorId, 0, (int)rate);
    // Uniform in -1..1 has RMS 1 / sqrt 3; 48,000 samples estimate it within a percent.
    EXPECT_NEAR (rmsOf (white), 0.5 / std::sqrt (3.0), 0.01 * 0.5 / std::sqrt (3.0) * 3.0);
    EXPECT_LE (peakOf (white), 0.5f);
}

TEST (Noise, EveryModuleAndVoiceRunsItsOwnSequence)
{
    PatchPlayer player (rate);
    player.add (1, kinds::noise);
    player.add (2, kinds::noise);
    player.start();
    const auto first = player.record (1, 0, 64);
    PatchPlayer other (rate);
    other.add (1, kinds::noise);
    other.add (2, kinds::noise);
    other.start();
    const auto second = other.record (2, 0, 64);
    EXPECT_NE (first, second);
}

TEST (Oscillators, PhaseModulationOfOneAndOfThreeOffsetsHalfACycle)
{
    // PM 1 is half a cycle; PM 3 is 1.5 cycles, beyond one, so only its fraction counts: half again.
    for (const float pm : {1.0f, 3.0f})
        for (const double phase : {0.1, 0.3, 0.8})
        {
            OscillatorState state;
            const auto read = oscillator_steps::phaseModulated (state, phase, 0.01, true, pm, false);
            EXPECT_NEAR (read.phase, wrapPhase (phase + 0.5), 1e-12) << pm << " at " << phase;
        }
}

TEST (Oscillators, PhaseModulationJumpWidensTheCorrection)
{
    OscillatorState state;
    (void)oscillator_steps::phaseModulated (state, 0.2, 0.01, true, 0.0f, false);
    const auto jumped = oscillator_steps::phaseModulated (state, 0.21, 0.01, true, 0.2f, false);
    EXPECT_NEAR (jumped.width, 0.11, 1e-8); // |0.1 - 0 + 0.01|, the 0.2 a float
    const auto held = oscillator_steps::phaseModulated (state, 0.22, 0.01, true, 0.2f, false);
    EXPECT_NEAR (held.width, 0.01, 1e-12);
}

} // namespace
} // namespace tessivane::test::oscillators
