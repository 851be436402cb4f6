/*
 * Checks the built-in wavetables at two levels: the raw formula output written frame by frame into
 * a caller's buffer, and the stored tables that are normalised and shared between callers.
 * renderTable collects the raw frames of one table, which serve as the reference for the stored
 * samples and for the peak checks. The shapes themselves are tested by known sample values, by
 * quantisation steps or by measuring single harmonics. Indices outside the list behave differently
 * at the two levels: the lookup clamps them, the raw renderer writes silence.
 */
#include "wavetables/FactoryWavetables.h"
#include "wavetables/WavetableTestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <thread>

namespace tessivane::factory_wavetables_test
{
namespace
{
constexpr int frameLength = Wavetable::frameLength;

// Joins all frames of a table without normalising them, so peaks above 1 are still visible to the
// callers.
std::vector<float> renderTable (int type)
{
    const auto& definition = factoryWavetableDefinitions[(size_t)type];
    std::vector<float> samples ((size_t)definition.frames * frameLength);
    for (int frame = 0; frame < definition.frames; ++frame)
        renderFactoryWavetableFrame (type, definition.frames, frame, samples.data() + (size_t)frame * frameLength,
                                     frameLength);
    return samples;
}

TEST (FactoryWavetables, DefinitionsMatchTheBankList)
{
    // Each list needs one entry per bank in bank order, because the loop runs to
    // wavetableBankCount and indexes them directly.
    const char* names[]{"Basic Shapes",  "Pulse Width",   "Harmonic Series", "Vowel Formants", "Folded Sine",
                        "Phase Bends",   "Talkbox Sweep", "Vowel Choir",     "Glass Vowels",   "Throat Drone",
                        "Nasal Circuit", "Vowel Orbit",   "Organ Drawbars",  "Soft Reed",      "Bent Saw",
                        "Sync Sweep",    "FM Alloy",      "Bit Steps"};
    const int categories[]{0, 0, 2, 1, 2, 2, 1, 1, 1, 1, 1, 1, 0, 0, 0, 2, 2, 2};
    const int frames[]{4, 17, 16, 17, 17, 17, 25, 25, 25, 25, 25, 25, 17, 17, 17, 17, 17, 17};
    for (int index = 0; index < wavetableBankCount; ++index)
    {
        const auto& definition = factoryWavetableDefinitions[(size_t)index];
        // The bank's enum value has to equal its position, since both are used to look up the same
        // table.
        EXPECT_EQ ((int)definition.type, index);
        EXPECT_STREQ (definition.id, wavetableBankIds[(size_t)index]);
        EXPECT_STREQ (definition.displayName, names[index]);
        EXPECT_EQ (definition.category, categories[index]) << names[index];
        EXPECT_EQ (definition.frames, frames[index]) << names[index];
    }
}

struct PeakCase
{
    int index;
    float formulaPeak; // before normalisation
    bool divided;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of PeakCase.
void PrintTo (const PeakCase& c, std::ostream* os)
{
    *os << "table " << c.index;
}

class FactoryPeak : public ::testing::TestWithParam<PeakCase>
{
};

// Louder tables are divided by one table-wide peak; quieter ones keep their formula values.
TEST_P (FactoryPeak, NormalisesByTheTableWidePeakOnlyAboveOne)
{
    // The expected divisor is the measured peak, not the rounded formulaPeak, because the samples
    // are compared exactly. For the same reason the table has to be divided by the peak:
    // multiplying by its reciprocal could round differently.
    const auto& c = GetParam();
    const auto formula = renderTable (c.index);
    const auto peak = test::peakMagnitude (formula);
    EXPECT_NEAR (peak, c.formulaPeak, 0.01f);
    const auto& table = factoryWavetable (c.index);
    ASSERT_NE (table, nullptr);
    EXPECT_EQ (table->name, factoryWavetableDefinitions[(size_t)c.index].displayName);
    ASSERT_EQ (table->samples.size(), formula.size());
    const auto scale = c.divided ? peak : 1.0f;
    // A step of 7 shares no factor with the frame length of 2048, so successive frames are sampled
    // at different phases.
    for (size_t index = 0; index < formula.size(); index += 7)
        ASSERT_EQ (table->samples[index], formula[index] / scale) << index;
    if (c.divided)
    {
        EXPECT_FLOAT_EQ (test::peakMagnitude (table->samples), 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P (FactoryWavetables, FactoryPeak,
                          ::testing::Values (PeakCase{12, 1.17f, true}, PeakCase{17, 1.05f, true},
                                             PeakCase{15, 0.89f, false}, PeakCase{0, 1.0f, false},
                                             PeakCase{13, 1.0f, false}));

TEST (FactoryWavetables, TablesThreeAndTheVowelsPeakAboveOne)
{
    // These two lists and the five parameterised cases above together cover all 18 tables, so a
    // changed formula that crosses a peak of 1 is noticed.
    for (int index : {3, 6, 7, 8, 9, 10, 11})
        EXPECT_GT (test::peakMagnitude (renderTable (index)), 1.0f) << index;
    for (int index : {1, 2, 4, 5, 14, 16})
        EXPECT_LE (test::peakMagnitude (renderTable (index)), 1.0f) << index;
}

TEST (FactoryWavetables, OrganIsLoudOnlyInItsLaterFrames)
{
    // The whole organ table peaks at about 1.17, yet its first frame stays below 1. Dividing by
    // one table-wide value keeps that difference in loudness, where a peak per frame would level
    // it out.
    const auto organ = renderTable (12);
    const std::vector<float> firstFrame (organ.begin(), organ.begin() + frameLength);
    EXPECT_LT (test::peakMagnitude (firstFrame), 1.0f);
}

TEST (FactoryWavetables, TwoCallsReturnTheSameObjectEvenFromTwoThreads)
{
    // Each thread writes its own element, and the joins come before the first read, so the test
    // itself has no data race on the results.
    const Wavetable* seen[2]{};
    std::thread a ([&] { seen[0] = factoryWavetable (9).get(); });
    std::thread b ([&] { seen[1] = factoryWavetable (9).get(); });
    a.join();
    b.join();
    EXPECT_NE (seen[0], nullptr);
    EXPECT_EQ (seen[0], seen[1]);
    // Comparing addresses of the returned references shows that the number and the enum value
    // reach one stored entry, not two equal copies.
    EXPECT_EQ (&factoryWavetable (9), &factoryWavetable (WavetableBank::throat));
    EXPECT_EQ (factoryWavetable (9).get(), seen[0]);
}

TEST (FactoryWavetables, IndexFromOutsideIsClampedToTheList)
{
    // Negative indices go to the first table and too large ones to the last, 17, even at the
    // largest int, so the lookup cannot run past the list.
    EXPECT_EQ (&factoryWavetable (-4), &factoryWavetable (0));
    EXPECT_EQ (&factoryWavetable (18), &factoryWavetable (17));
    EXPECT_EQ (&factoryWavetable (std::numeric_limits<int>::max()), &factoryWavetable (17));
    EXPECT_EQ (factoryWavetableDefinition (99).type, WavetableBank::bitSteps);
}

TEST (FactoryWavetables, BasicShapesAreSineTriangleSawAndSquare)
{
    // With 2048 samples per cycle, index 512 is a quarter cycle and 1024 half. The saw starts at
    // 0, reaches 2 x 1023 / 2048 = 0.999 and jumps to -1 at 1024; the square changes sign at the
    // same index.
    const auto basic = renderTable (0);
    const auto at = [&] (int frame, int index) { return basic[(size_t)(frame * frameLength + index)]; };
    EXPECT_EQ (at (0, 0), 0.0f);
    EXPECT_GT (at (0, 10), 0.0f);
    EXPECT_NEAR (at (0, 512), 1.0f, 1.0e-6f);
    EXPECT_NEAR (at (1, 512), 1.0f, 1.0e-6f);
    EXPECT_NEAR (at (1, 256), 0.5f, 1.0e-5f);
    EXPECT_NEAR (at (1, 1536), -1.0f, 1.0e-6f);
    EXPECT_EQ (at (2, 0), 0.0f);
    EXPECT_NEAR (at (2, 1023), 2.0f * 1023.0f / 2048.0f, 1.0e-6f);
    EXPECT_EQ (at (2, 1024), -1.0f);
    EXPECT_EQ (at (3, 0), 1.0f);
    EXPECT_EQ (at (3, 1023), 1.0f);
    EXPECT_EQ (at (3, 1024), -1.0f);
}

TEST (FactoryWavetables, PulseNarrowsFromHalfToFivePercent)
{
    // The pulse is centred on sample 1024. At half width its edges lie at about 512 and 1536, so
    // the checks stay one sample clear of them. At 5 % it is about 102 samples wide, 51 on each
    // side of the centre, which leaves sample 964 low.
    std::vector<float> frame (frameLength);
    renderFactoryWavetableFrame (1, 17, 0, frame.data(), frameLength);
    EXPECT_EQ (frame[511], -1.0f);
    EXPECT_EQ (frame[513], 1.0f);
    EXPECT_EQ (frame[1535], 1.0f);
    EXPECT_EQ (frame[1537], -1.0f);
    renderFactoryWavetableFrame (1, 17, 16, frame.data(), frameLength);
    const auto high = std::count (frame.begin(), frame.end(), 1.0f);
    EXPECT_NEAR ((double)high / frameLength, 0.05, 0.002);
    EXPECT_EQ (frame[1024], 1.0f);
    EXPECT_EQ (frame[1024 - 60], -1.0f);
}

TEST (FactoryWavetables, HarmonicSeriesFrameIsItsHarmonic)
{
    std::vector<float> frame (frameLength);
    // Frame numbers start at 0 and harmonics at 1, so these frames hold harmonics 1, 8 and 16.
    for (int index : {0, 7, 15})
    {
        renderFactoryWavetableFrame (2, 16, index, frame.data(), frameLength);
        for (int sample = 0; sample < frameLength; sample += 37)
            EXPECT_NEAR (frame[(size_t)sample],
                         std::sin (juce::MathConstants<double>::twoPi * (index + 1) * sample / frameLength), 1.0e-5)
                << "frame " << index << " sample " << sample;
    }
}

TEST (FactoryWavetables, BitStepsQuantiseFinelyThenCoarsely)
{
    const auto table = renderTable (17);
    // The tolerance is a fraction of a step, not an absolute error, so it is equally strict for
    // steps of 1/64 and of 0.5.
    const auto isMultipleOf = [] (float value, double step)
    {
        const auto steps = value / step;
        return std::abs (steps - std::round (steps)) < 1.0e-4;
    };
    for (int index = 0; index < frameLength; index += 13)
    {
        EXPECT_TRUE (isMultipleOf (table[(size_t)index], 1.0 / 64.0)) << index;
        EXPECT_TRUE (isMultipleOf (table[(size_t)(16 * frameLength + index)], 0.5)) << index;
    }
    // After normalisation the steps are those divided by the table's peak.
    const auto peak = test::peakMagnitude (table);
    const auto& stored = factoryWavetable (17)->samples;
    // Normalising shrinks the 0.5 steps to about 0.5 / 1.05 = 0.476, so the stored values must be
    // multiplied by the peak before they fit the grid again.
    for (int index = 0; index < frameLength; index += 13)
        EXPECT_TRUE (isMultipleOf (stored[(size_t)(16 * frameLength + index)] * peak, 0.5)) << index;
}

// Correlates the frame with one complex harmonic, a single DFT bin. A sine of amplitude 0.5 gives
// a sum of magnitude 0.5 x 2048 / 2 = 512, and 2 x 512 / 2048 returns 0.5. Taking the magnitude
// makes the result independent of phase. The factor 2 holds for harmonics 1 to 1023, not for the
// mean or the Nyquist bin.
double harmonicAmplitude (const std::vector<float>& frame, int harmonic)
{
    std::complex<double> sum;
    for (int index = 0; index < frameLength; ++index)
        sum += (double)frame[(size_t)index] *
               std::polar (1.0, -juce::MathConstants<double>::twoPi * harmonic * index / frameLength);
    return 2.0 * std::abs (sum) / frameLength;
}

struct VowelFrameCase
{
    int frame;
    double centres[3];
};

// Talkbox Sweep runs through vowels 5, 8, 0, 2, 3; frames 0, 6, 12, 18 and 24 sit exactly on them,
// so each harmonic's amplitude follows that vowel's formants alone.
TEST (FactoryWavetables, VowelFramesOnTheGridUseExactlyOneVowel)
{
    // Five vowels over 25 frames leave 24 / 4 = 6 frames from one to the next. Centres and widths
    // are measured in harmonic numbers.
    const VowelFrameCase cases[]{{0, {1.9, 3.5, 9.7}},
                                 {6, {2.7, 3.7, 8.9}},
                                 {12, {3.1, 5.0, 9.5}},
                                 {18, {2.2, 7.4, 10.7}},
                                 {24, {1.2, 8.9, 11.6}}};
    const double widths[]{0.85, 1.0, 1.8}, gains[]{0.73, 1.0, 0.31};
    std::vector<float> frame (frameLength);
    for (const auto& c : cases)
    {
        renderFactoryWavetableFrame (6, 25, c.frame, frame.data(), frameLength);
        for (int harmonic = 1; harmonic <= 30; ++harmonic)
        {
            double expected = 0.0;
            // Harmonics above 28 are expected to be absent, so 29 and 30 test the cut-off.
            if (harmonic <= 28)
            {
                // A falling base level, a boost on the fundamental and three Gaussian bumps add
                // up. For frame 0, harmonic 1: 0.17 + 0.28 = 0.45, the first formant adds 0.73 x
                // exp(-0.56) = 0.417 and the second exp(-3.125) = 0.044, about 0.91 in total.
                expected = 0.17 / std::pow (harmonic, 1.5) + (harmonic == 1 ? 0.28 : 0.0);
                for (int formant = 0; formant < 3; ++formant)
                {
                    const auto distance = (harmonic - c.centres[formant]) / widths[formant];
                    expected += gains[formant] * std::exp (-0.5 * distance * distance);
                }
            }
            EXPECT_NEAR (harmonicAmplitude (frame, harmonic), expected, 1.0e-4)
                << "frame " << c.frame << " harmonic " << harmonic;
        }
    }
}

TEST (FactoryWavetables, UnknownFormulaWritesSilence)
{
    // The buffer starts at 0.5 so that the zero peak proves the renderer wrote to every sample
    // instead of returning early. Index 18 is one past the last table.
    std::vector<float> frame (frameLength, 0.5f);
    renderFactoryWavetableFrame (18, 17, 3, frame.data(), frameLength);
    EXPECT_EQ (test::peakMagnitude (frame), 0.0f);
}

TEST (FactoryWavetables, EveryTableIsFiniteAndWithinUnitPeak)
{
    for (int index = 0; index < wavetableBankCount; ++index)
    {
        const auto& table = factoryWavetable (index);
        ASSERT_NE (table, nullptr);
        EXPECT_EQ (table->frameCount(), factoryWavetableDefinitions[(size_t)index].frames);
        // Testing for finite values separately gives a clear rule: neither NaN nor infinity may
        // reach a stored table, whatever its formula.
        for (auto value : table->samples)
            ASSERT_TRUE (std::isfinite (value) && std::abs (value) <= 1.0f) << index;
    }
}
} // namespace
} // namespace tessivane::factory_wavetables_test
