/*
 * Builds wavetables from synthetic cycles and checks the data derived from them: band-limited
 * levels, guard samples and formant filter taps. It then checks the two readers, readCubic for the
 * middle of the table and readLevel for a chosen level, frame, blend and phase. Most inputs are
 * sums of a few sine harmonics, so the expected output can be computed directly. levelSample and
 * formantGain are the shared probes; levelSample depends on the block layout that the guard test
 * pins down.
 */
#include "wavetables/Wavetable.h"
#include "wavetables/WavetableTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace tessivane::wavetable_model_test
{
namespace
{
constexpr int frameLength = Wavetable::frameLength;

// One whole frame for each value, so three values give a table of three frames.
std::vector<float> constantFrames (std::initializer_list<float> values)
{
    std::vector<float> samples;
    for (auto value : values)
        samples.insert (samples.end(), (size_t)frameLength, value);
    return samples;
}

float levelSample (const Wavetable& table, int level, int frame, int index)
{
    // Each frame takes samplesPerFrame + 4 floats, and its first float is a guard, hence the final
    // + 1. On a 64-sample level, sample 0 of frame 1 is at 68 + 0 + 1 = 69.
    const auto& data = table.levels[(size_t)level];
    return data.data[(size_t)frame * (size_t)(data.samplesPerFrame + 4) + (size_t)index + 1];
}

// The filter's gain at a bin of the 256-point grid the responses are designed on.
double formantGain (const std::array<float, Wavetable::formantTapCount>& taps, double bin)
{
    // Evaluates the Fourier sum of the taps at one frequency and takes its magnitude. The bin may
    // be fractional, and bin 128 is the Nyquist frequency.
    std::complex<double> sum;
    for (int tap = 0; tap < Wavetable::formantTapCount; ++tap)
        sum += (double)taps[(size_t)tap] * std::polar (1.0, -juce::MathConstants<double>::twoPi * bin * tap / 256.0);
    return std::abs (sum);
}

TEST (WavetableModel, LevelsHaveTheirSizesAndHarmonicLimits)
{
    // From level 1 the harmonic limit halves each time, and the size follows at four samples per
    // cycle of the highest harmonic until it stops at 64. Level 0 ends at 1023, just short of the
    // Nyquist harmonic 1024.
    const int expectedSizes[]{2048, 2048, 1024, 512, 256, 128, 64, 64, 64, 64, 64};
    const int expectedLimits[]{1023, 512, 256, 128, 64, 32, 16, 8, 4, 2, 1};
    Wavetable table ("Three", constantFrames ({0.0f, 0.0f, 0.0f}));
    for (int level = 0; level < Wavetable::levelCount; ++level)
    {
        EXPECT_EQ (Wavetable::levelSamplesPerFrame (level), expectedSizes[level]) << "level " << level;
        EXPECT_EQ (Wavetable::harmonicLimit (level), expectedLimits[level]) << "level " << level;
        EXPECT_EQ (table.levels[(size_t)level].samplesPerFrame, expectedSizes[level]);
        EXPECT_EQ (table.levels[(size_t)level].data.size(), (size_t)3 * (size_t)(expectedSizes[level] + 4));
    }
    EXPECT_EQ (table.formants.size(), 3u);
    EXPECT_EQ (table.frameCount(), 3);
}

TEST (WavetableModel, ConstantFrameGivesSilentLevelsAndZeroTaps)
{
    Wavetable table ("Offset", constantFrames ({0.7f}));
    for (const auto& level : table.levels)
        EXPECT_LT (test::peakMagnitude (level.data), 1.0e-5f);
    // Compared exactly, unlike the levels: a frame with nothing but an offset must give taps of
    // true zero, not tiny or undefined values from scaling silence.
    for (auto tap : table.formants[0])
        EXPECT_EQ (tap, 0.0f);
}

TEST (WavetableModel, NyquistHarmonicIsDroppedOnEveryLevel)
{
    std::vector<float> alternating ((size_t)frameLength);
    // Alternating signs over 2048 samples are harmonic 1024, one above the limit of level 0, so
    // nothing may remain on the finest level either.
    for (int index = 0; index < frameLength; ++index)
        alternating[(size_t)index] = index % 2 == 0 ? 0.8f : -0.8f;
    Wavetable table ("Nyquist", std::move (alternating));
    for (const auto& level : table.levels)
        EXPECT_LT (test::peakMagnitude (level.data), 1.0e-5f);
}

TEST (WavetableModel, LevelZeroPlaysWithoutTheOffsetAndKeepsShape)
{
    auto frame = test::harmonicFrame (frameLength, {{3, 0.5f}});
    for (auto& sample : frame)
        sample += 0.25f;
    Wavetable table ("Shifted", frame);
    // The step of 97 shares no factor with the frame length, so the checked points fall at varied
    // phases.
    for (int index = 0; index < frameLength; index += 97)
        EXPECT_NEAR (levelSample (table, 0, 0, index), frame[(size_t)index] - 0.25f, 1.0e-5f) << index;
}

// A harmonic survives exactly on the levels whose limit reaches it, at unchanged amplitude and phase.
TEST (WavetableModel, EachLevelKeepsOnlyHarmonicsUpToItsLimit)
{
    // The values sit around the limits. Harmonic 16 lasts through level 6, whose limit is 16,
    // while 17 ends at level 5; 600 and 1023 exist on level 0 alone.
    for (int harmonic : {1, 2, 5, 16, 17, 100, 600, 1023})
    {
        Wavetable table ("One harmonic", test::harmonicFrame (frameLength, {{harmonic, 0.9f}}));
        for (int level = 0; level < Wavetable::levelCount; ++level)
        {
            const auto n = Wavetable::levelSamplesPerFrame (level);
            const auto kept = harmonic <= Wavetable::harmonicLimit (level);
            // Takes 16 points per level whatever its size: every 128th sample of 2048, every 4th
            // of 64.
            for (int index = 0; index < n; index += std::max (1, n / 16))
            {
                const auto expected =
                    kept ? 0.9 * std::sin (juce::MathConstants<double>::twoPi * harmonic * index / n) : 0.0;
                EXPECT_NEAR (levelSample (table, level, 0, index), expected, 2.0e-4)
                    << "harmonic " << harmonic << " level " << level << " index " << index;
            }
        }
    }
}

TEST (WavetableModel, GuardSamplesWrapEveryFrame)
{
    auto samples = test::harmonicFrame (frameLength, {{1, 0.5f}, {2, 0.25f}});
    // The second frame has a different shape, so guards copied from the wrong frame would not
    // match.
    const auto second = test::harmonicFrame (frameLength, {{3, 0.6f}});
    samples.insert (samples.end(), second.begin(), second.end());
    Wavetable table ("Guards", std::move (samples));
    for (const auto& level : table.levels)
    {
        const auto n = level.samplesPerFrame;
        for (int frame = 0; frame < 2; ++frame)
        {
            // Samples lie at 1 to n. Position 0 repeats the last sample, and n + 1 to n + 3 repeat
            // the first three, so a read of neighbouring samples can cross the end of the cycle
            // without wrapping its index. With n = 64, block[65] equals block[1].
            const auto* block = level.data.data() + (size_t)frame * (size_t)(n + 4);
            EXPECT_EQ (block[0], block[n]);
            EXPECT_EQ (block[n + 1], block[1]);
            EXPECT_EQ (block[n + 2], block[2]);
            EXPECT_EQ (block[n + 3], block[3]);
        }
    }
}

TEST (WavetableModel, FlatEnvelopeGivesUnitGainMinimumPhaseTaps)
{
    // Every harmonic at the same level: the envelope is flat, so the filter passes everything
    // but the offset, with its loudest gain exactly 1.
    std::vector<float> impulse ((size_t)frameLength, 0.0f);
    impulse[0] = 1.0f;
    Wavetable table ("Impulse", std::move (impulse));
    const auto& taps = table.formants[0];
    double loudest = 0.0;
    // The taps are real, so the gain above bin 128 mirrors the gain below it and need not be
    // searched.
    for (int bin = 0; bin <= 128; ++bin)
        loudest = std::max (loudest, formantGain (taps, bin));
    const auto dc = formantGain (taps, 0);
    EXPECT_NEAR (loudest, 1.0, 1.0e-4);
    EXPECT_LT (dc, 0.2); // band 0 enters as ln 0.01, so the offset is strongly cut
    // Minimum phase: the energy sits at the start of the response.
    EXPECT_GT (std::abs (taps[0]), std::abs (taps[40]));
}

TEST (WavetableModel, FormantTapsFollowTheFramesEnvelope)
{
    // The two tables swap the same amplitudes, so the comparison must turn round with them. A
    // filter with a fixed tilt would fail one of the two checks.
    Wavetable bright ("Bright", test::harmonicFrame (frameLength, {{1, 0.1f}, {40, 0.8f}}));
    Wavetable dark ("Dark", test::harmonicFrame (frameLength, {{1, 0.8f}, {40, 0.1f}}));
    const auto gainAt = [] (const Wavetable& table, double bin) { return formantGain (table.formants[0], bin); };
    // Harmonic 40 lies in band 20 (36–45), which the 256-point grid places at bin 80.
    EXPECT_GT (gainAt (bright, 80.0), gainAt (bright, 4.0));
    EXPECT_GT (gainAt (dark, 4.0), gainAt (dark, 80.0));
}

// The middle position is (frames - 1) / 2, split into a whole frame and a blend towards the next.
// Four frames give 1.5, that is frame 1 with blend 0.5.
struct CubicReadCase
{
    int frames;
    int expectedFrame;
    float expectedBlend;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it, failures would print the raw bytes of the case.
void PrintTo (const CubicReadCase& c, std::ostream* os)
{
    *os << c.frames << " frames";
}

class ReadCubicFramePosition : public ::testing::TestWithParam<CubicReadCase>
{
};

// Each frame holds a distinct offset-free level pattern, so the read reveals which frames it used.
TEST_P (ReadCubicFramePosition, ReadsTheMiddleFramePosition)
{
    const auto& c = GetParam();
    std::vector<float> samples;
    for (int frame = 0; frame < c.frames; ++frame)
    {
        const auto cycle = test::harmonicFrame (frameLength, {{1, 0.1f * (float)(frame + 1)}});
        samples.insert (samples.end(), cycle.begin(), cycle.end());
    }
    Wavetable table ("Frames", std::move (samples));
    for (double phase : {0.0, 0.13, 0.25, 0.5, 0.77, 0.999})
    {
        // Amplitude grows by 0.1 per frame at the same phase, so blending frames blends amplitudes
        // linearly. Four frames give 0.2 + 0.05 = 0.25.
        const auto amplitude = 0.1 * (c.expectedFrame + 1) + 0.1 * c.expectedBlend;
        EXPECT_NEAR (table.readCubic (phase), amplitude * std::sin (juce::MathConstants<double>::twoPi * phase), 1.0e-4)
            << "phase " << phase;
    }
}

INSTANTIATE_TEST_SUITE_P (WavetableModel, ReadCubicFramePosition,
                          ::testing::Values (CubicReadCase{1, 0, 0.0f}, CubicReadCase{2, 0, 0.5f},
                                             CubicReadCase{3, 1, 0.0f}, CubicReadCase{4, 1, 0.5f},
                                             CubicReadCase{5, 2, 0.0f}));

TEST (WavetableModel, ReadCubicOnThreeFramesReadsFrameOneOnly)
{
    // Frames 0 and 2 are loud noise-like patterns; any blend would show.
    auto samples = test::harmonicFrame (frameLength, {{7, 1.0f}});
    const auto middle = test::harmonicFrame (frameLength, {{2, 0.4f}});
    const auto last = test::harmonicFrame (frameLength, {{11, -1.0f}});
    samples.insert (samples.end(), middle.begin(), middle.end());
    samples.insert (samples.end(), last.begin(), last.end());
    Wavetable table ("Three", std::move (samples));
    // These phases land exactly on stored samples, so interpolation must return the sample itself.
    for (int index = 0; index < frameLength; index += 31)
        EXPECT_FLOAT_EQ (table.readCubic ((double)index / frameLength), levelSample (table, 0, 1, index)) << index;
}

TEST (WavetableModel, ReadCubicInterpolatesBetweenSamples)
{
    Wavetable table ("Sine", test::harmonicFrame (frameLength, {{1, 1.0f}}));
    // The first phase is about 0.2 samples into the cycle, so its left neighbour is the guard
    // before sample 0.
    for (double phase : {0.0001, 0.1234567, 0.5002, 0.87654321})
        EXPECT_NEAR (table.readCubic (phase), std::sin (juce::MathConstants<double>::twoPi * phase), 1.0e-5);
}

TEST (WavetableModel, ReadLevelAtTheLastFrameReadsItAloneAndOutOfRangeInputsStayInside)
{
    std::vector<float> samples;
    for (int frame = 0; frame < 256; ++frame)
    {
        // Frame k has amplitude k / 255, which makes the last frame a full-scale sine; phase 0.25
        // reads its peak.
        const auto cycle = test::harmonicFrame (frameLength, {{1, (float)frame / 255.0f}});
        samples.insert (samples.end(), cycle.begin(), cycle.end());
    }
    Wavetable table ("Ramp", std::move (samples));
    const auto position = (float)(table.frameCount() - 1) * 1.0f;
    EXPECT_EQ (position, 255.0f);
    EXPECT_NEAR (table.readLevel (0, (int)position, 0.0f, 0.25), 1.0f, 1.0e-4f);
    // Hostile arguments clamp instead of reading outside the table.
    EXPECT_NEAR (table.readLevel (0, 900, 0.5f, 0.25), 1.0f, 1.0e-4f);
    // Level and frame lie outside the table on opposite sides, and the phase spans several cycles.
    // Just a finite result is asked for, here and for the phase that is not a number.
    EXPECT_TRUE (std::isfinite (table.readLevel (42, -3, 0.3f, 7.25)));
    EXPECT_TRUE (std::isfinite (table.readLevel (3, 10, 0.0f, std::numeric_limits<double>::quiet_NaN())));
    // A blend that is not a number counts as 0. A blend of 7 is held at 1, so frame 10 then reads
    // as frame 11 alone.
    EXPECT_EQ (table.readLevel (0, 10, std::numeric_limits<float>::quiet_NaN(), 0.25),
               table.readLevel (0, 10, 0.0f, 0.25));
    EXPECT_EQ (table.readLevel (0, 10, 7.0f, 0.25), table.readLevel (0, 11, 0.0f, 0.25));
    // Phase wraps instead of clamping: -0.75 is the same point of the cycle as 0.25.
    EXPECT_NEAR (table.readLevel (0, 255, 0.0f, -0.75), table.readLevel (0, 255, 0.0f, 0.25), 1.0e-6f);
}

TEST (WavetableModel, MakeWavetableSharesAnImmutableTable)
{
    const auto table = makeWavetable ("Shared", constantFrames ({0.0f}));
    // Fixes the returned pointer type at compile time, so a change of it stops the build rather
    // than a test run.
    static_assert (std::is_same_v<decltype (table), const WavetablePtr>);
    EXPECT_EQ (table->name, "Shared");
    EXPECT_EQ (table->frameCount(), 1);
}
} // namespace
} // namespace tessivane::wavetable_model_test
