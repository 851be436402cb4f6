/*
 * Checks the edits that rewrite the step values of sequencer-like modules: random notes and
 * patterns, drawn runs, and step values reported by the engine. The first three return a new
 * parameter list, which the tests compare entry by entry with the module's own; applying a report
 * writes into the module and records the report's serial. Locks protect steps from random draws
 * and reports but not from a drawn run. Seeded generators make the random results repeatable.
 */
#include "model/SequenceEdits.h"
#include "model/DefaultPatches.h"
#include "model/SequenceSteps.h"
#include "model/SocketLookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessivane::sequence_edits_test
{
namespace
{
// Index of a Pattern step among the module's parameters: steps 0 to 15 sit at 7 to 22, so
// patternStep (16) is the first parameter past them.
int patternStep (int step)
{
    return 7 + step;
}
// Tap levels 0 to 15 sit at parameters 8 to 23.
int tapLevel (int tap)
{
    return 8 + tap;
}

//==============================================================================
// Randomised notes

TEST (RandomNotes, UnlockedStepsGetWholeNotesInRangeAndLockedStepsStay)
{
    for (const auto kind : {kinds::stepSequencer, kinds::euclideanSequencer})
    {
        auto sequencer = makeCatalogueModule (1, kind, 0.0f, 0.0f);
        const auto steps = sequenceStepParameters (kind);
        for (size_t step = 0; step < steps.size(); step += 3)
        {
            sequencer.locks[(size_t)steps[step]] = true;
            sequencer.parameters[(size_t)steps[step]] = 0.5f; // a value no draw can give
        }

        juce::Random random (1234);
        const auto values = withRandomNotes (sequencer, random);
        const auto& parameters = definitionOf (sequencer).parameters;

        // Values left as they were could pass the range and whole-number checks, so at least one
        // has to move. A single draw may repeat the old note, which is why this isn't asked of
        // each step.
        int changed = 0;
        for (size_t step = 0; step < steps.size(); ++step)
        {
            const auto index = (size_t)steps[step];
            if (sequencer.locks[index])
            {
                EXPECT_EQ (values[index], 0.5f) << "kind " << kind << " step " << step;
                continue;
            }
            EXPECT_EQ (values[index], std::trunc (values[index]));
            EXPECT_GE (values[index], parameters[index].minimum);
            EXPECT_LE (values[index], parameters[index].maximum);
            changed += values[index] != sequencer.parameters[index] ? 1 : 0;
        }
        EXPECT_GT (changed, 0);

        // Only step parameters move.
        for (size_t index = 0; index < values.size(); ++index)
        {
            const bool isStep = std::find (steps.begin(), steps.end(), (int)index) != steps.end();
            EXPECT_TRUE (isStep || values[index] == sequencer.parameters[index]) << index;
        }
    }
}

TEST (RandomNotes, TheSameSeedDrawsTheSameNotes)
{
    const auto sequencer = makeCatalogueModule (1, kinds::stepSequencer, 0.0f, 0.0f);
    // Two generators are needed: a shared one would have moved on after the first call.
    juce::Random first (99), second (99);
    EXPECT_EQ (withRandomNotes (sequencer, first), withRandomNotes (sequencer, second));
}

//==============================================================================
// Randomised patterns and taps

TEST (RandomPattern, OnlyActiveUnlockedStepsChange)
{
    auto module = makeCatalogueModule (1, kinds::pattern, 0.0f, 0.0f);
    // Length 4 makes steps 0 to 3 active. With 0 and 1 locked, only 2 and 3, at indices 9 and 10,
    // may change.
    module.parameters[1] = 4.0f;
    module.locks[(size_t)patternStep (0)] = true;
    module.locks[(size_t)patternStep (1)] = true;

    juce::Random random (7);
    const auto values = withRandomPattern (module, random);
    ASSERT_TRUE (values.has_value());

    for (size_t index = 0; index < values->size(); ++index)
    {
        if (index == (size_t)patternStep (2) || index == (size_t)patternStep (3))
        {
            EXPECT_NE ((*values)[index], module.parameters[index]) << index;
            EXPECT_GE ((*values)[index], -1.0f);
            EXPECT_LE ((*values)[index], 1.0f);
        }
        else
        {
            EXPECT_EQ ((*values)[index], module.parameters[index]) << index;
        }
    }
}

TEST (RandomPattern, AllActiveStepsLockedDrawsNothing)
{
    auto module = makeCatalogueModule (1, kinds::pattern, 0.0f, 0.0f);
    module.parameters[1] = 4.0f;
    for (int step = 0; step < 4; ++step)
        module.locks[(size_t)patternStep (step)] = true;

    juce::Random random (7);
    // The seed of a juce::Random advances with each draw, so an equal seed afterwards shows that
    // none was taken.
    const auto before = random.getSeed();
    EXPECT_FALSE (withRandomPattern (module, random).has_value());
    EXPECT_EQ (random.getSeed(), before);
}

TEST (RandomPattern, TapEchoAlwaysKeepsOneTapSounding)
{
    // Whether all taps would come out silent depends on the draw, so one seed would prove little.
    for (juce::int64 seed = 1; seed <= 200; ++seed)
    {
        auto echo = makeCatalogueModule (1, kinds::tapEcho, 0.0f, 0.0f);
        // Parameter 4 is the number of taps in use; taps 3 to 15 must keep their levels.
        echo.parameters[4] = 3.0f;

        juce::Random random (seed);
        const auto values = withRandomPattern (echo, random);
        ASSERT_TRUE (values.has_value());

        int sounding = 0;
        for (int tap = 0; tap < 3; ++tap)
        {
            const auto level = (*values)[(size_t)tapLevel (tap)];
            // A drawn level is either exactly 0 or at least 0.1 and below 0.9, with nothing
            // between 0 and 0.1.
            const bool on = level >= 0.1f && level < 0.9f;
            EXPECT_TRUE (on || level == 0.0f) << "seed " << seed << " tap " << tap << " level " << level;
            sounding += on ? 1 : 0;
        }
        EXPECT_GE (sounding, 1) << "seed " << seed;
        for (int tap = 3; tap < 16; ++tap)
            EXPECT_EQ ((*values)[(size_t)tapLevel (tap)], echo.parameters[(size_t)tapLevel (tap)]);
    }
}

struct LengthCase
{
    float length;
    int activeSteps;
};

void PrintTo (const LengthCase& c, std::ostream* os)
{
    *os << "length " << c.length;
}

class PatternLengths : public ::testing::TestWithParam<LengthCase>
{
};

TEST_P (PatternLengths, RoundToAStepCountFromOneToSixteen)
{
    auto module = makeCatalogueModule (1, kinds::pattern, 0.0f, 0.0f);
    // Written straight into the parameter, so withRandomPattern itself has to cope with fractions,
    // values out of range and NaN.
    module.parameters[1] = GetParam().length;
    for (int step = 0; step < 16; ++step)
        module.parameters[(size_t)patternStep (step)] = 5.0f; // out of reach of any draw

    juce::Random random (3);
    const auto values = withRandomPattern (module, random);
    ASSERT_TRUE (values.has_value());
    for (int step = 0; step < 16; ++step)
        EXPECT_EQ ((*values)[(size_t)patternStep (step)] != 5.0f, step < GetParam().activeSteps) << step;
}

INSTANTIATE_TEST_SUITE_P (Cases, PatternLengths,
                          ::testing::Values (LengthCase{0.5f, 1}, LengthCase{16.7f, 16}, LengthCase{2.5f, 2},
                                             LengthCase{3.5f, 4}, LengthCase{-4.0f, 1},
                                             LengthCase{std::numeric_limits<float>::quiet_NaN(), 1}));

//==============================================================================
// Drawn runs of Pattern steps

TEST (PatternStepRun, DrawsAStraightLineWithValuesClamped)
{
    const auto module = makeCatalogueModule (1, kinds::pattern, 0.0f, 0.0f);
    const auto values = withPatternStepRun (module, 3, 0.5f, 0, -2.0f);

    // The end value -2 is clamped before the line is laid: from -1 at step 0 to 0.5 at step 3 is
    // 0.5 a step. Clamping afterwards would give about -0.33 at step 2 instead of 0. The run is
    // given from its higher step to its lower one.
    EXPECT_EQ (values[(size_t)patternStep (0)], -1.0f);
    EXPECT_FLOAT_EQ (values[(size_t)patternStep (1)], -0.5f);
    EXPECT_FLOAT_EQ (values[(size_t)patternStep (2)], 0.0f);
    EXPECT_EQ (values[(size_t)patternStep (3)], 0.5f);
    EXPECT_EQ (values[(size_t)patternStep (4)], module.parameters[(size_t)patternStep (4)]);
}

TEST (PatternStepRun, EqualIndicesTakeTheSecondValueAndDrawOverLocks)
{
    auto module = makeCatalogueModule (1, kinds::pattern, 0.0f, 0.0f);
    module.locks[(size_t)patternStep (5)] = true;
    // With both ends on step 5 there is no distance to interpolate over; the later value, 0.9,
    // wins.
    const auto values = withPatternStepRun (module, 5, 0.2f, 5, 0.9f);

    for (size_t index = 0; index < values.size(); ++index)
        EXPECT_EQ (values[index], index == (size_t)patternStep (5) ? 0.9f : module.parameters[index]) << index;
}

//==============================================================================
// Engine reports

class SequencerReports : public ::testing::Test
{
protected:
    // A report that is fresh by construction: same revision, serial one past the last applied, all
    // steps finite. The tests then adjust or spoil single fields.
    SequencerReports()
    {
        sequencer.sequenceRevision = 12;
        sequencer.sequenceReportSerial = 3;
        report.revision = 12;
        report.serial = 4;
        for (size_t step = 0; step < report.steps.size(); ++step)
            report.steps[step] = 60.0f;
    }

    Module sequencer = makeCatalogueModule (1, kinds::stepSequencer, 0.0f, 0.0f);
    SequencerReport report;
};

TEST_F (SequencerReports, NotesAreClampedAndRoundedHalfAwayFromZero)
{
    report.steps[0] = 64.6f;
    report.steps[1] = -3.5f;
    // Tells the rounding modes apart: half away from zero gives 63, half to even would give 62.
    report.steps[2] = 62.5f;
    report.steps[3] = 500.0f;
    sequencer.locks[(size_t)sequenceStepParameters (kinds::stepSequencer)[4]] = true;
    const auto lockedValue = sequencer.parameters[(size_t)sequenceStepParameters (kinds::stepSequencer)[4]];

    ASSERT_TRUE (isFreshReport (sequencer, report));
    applySequencerReport (sequencer, report);

    const auto steps = sequenceStepParameters (kinds::stepSequencer);
    const auto& parameters = definitionOf (sequencer).parameters;
    EXPECT_EQ (sequencer.parameters[(size_t)steps[0]], 65.0f);
    EXPECT_EQ (sequencer.parameters[(size_t)steps[1]], parameters[(size_t)steps[1]].minimum);
    EXPECT_EQ (sequencer.parameters[(size_t)steps[2]], 63.0f);
    EXPECT_EQ (sequencer.parameters[(size_t)steps[3]], parameters[(size_t)steps[3]].maximum);
    EXPECT_EQ (sequencer.parameters[(size_t)steps[4]], lockedValue);
    EXPECT_EQ (sequencer.parameters[(size_t)steps[31]], 60.0f);
    // Storing the serial is what makes the same report stale if it comes again.
    EXPECT_EQ (sequencer.sequenceReportSerial, 4u);
}

TEST_F (SequencerReports, PatternValuesAreStoredUnrounded)
{
    auto module = makeCatalogueModule (1, kinds::pattern, 0.0f, 0.0f);
    report.revision = module.sequenceRevision;
    report.steps[0] = 0.33f;
    // Written without a bound, this would land at parameter 27.
    report.steps[20] = 0.75f; // beyond the Pattern's sixteen steps

    applySequencerReport (module, report);

    EXPECT_EQ (module.parameters[(size_t)patternStep (0)], 0.33f);
    EXPECT_EQ (module.parameters[(size_t)patternStep (15)], 1.0f); // 60 clamped to the step range
    EXPECT_EQ (module.parameters[(size_t)patternStep (16)],
               makeCatalogueModule (1, kinds::pattern, 0, 0).parameters[23]);
}

TEST_F (SequencerReports, StaleOrBrokenReportsAreNotFresh)
{
    auto stale = report;
    stale.serial = 3;
    EXPECT_FALSE (isFreshReport (sequencer, stale));

    stale = report;
    stale.revision = 11;
    EXPECT_FALSE (isFreshReport (sequencer, stale));

    stale = report;
    // One bad value among the steps rejects the report as a whole.
    stale.steps[17] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE (isFreshReport (sequencer, stale));

    stale = report;
    stale.steps[31] = std::numeric_limits<float>::infinity();
    EXPECT_FALSE (isFreshReport (sequencer, stale));

    // Shows that the refusals above came from the single change in each copy.
    EXPECT_TRUE (isFreshReport (sequencer, report));
}
} // namespace
} // namespace tessivane::sequence_edits_test
