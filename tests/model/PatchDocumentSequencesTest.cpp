/*
 * Checks the document's edits of step data: randomising notes, pattern values and taps, drawing a
 * run of pattern steps, and taking over the notes that the engine reports. The fixture installs
 * one patch with a module for each case, and the tests compare module parameters and trace
 * counters before and after a call. Two guards recur: an instance token ties a pattern edit to the
 * module as its editor knew it, and a sequence revision with a serial decides whether an engine
 * report still applies.
 */
#include "DocumentTestSupport.h"

#include "model/SequenceSteps.h"

#include <limits>

namespace tessivane::test::patch_document_sequences
{
namespace
{
constexpr int sequencer = 1;
constexpr int pattern = 2;
constexpr int echo = 3;
constexpr int filter = 4;

Patch sequencesPatch()
{
    Patch patch;
    patch.modules = {makeCatalogueModule (sequencer, kinds::stepSequencer, 0.0f, 0.0f),
                     makeCatalogueModule (pattern, kinds::pattern, 600.0f, 0.0f),
                     makeCatalogueModule (echo, kinds::tapEcho, 0.0f, 800.0f),
                     makeCatalogueModule (filter, kinds::multimodeFilter, 600.0f, 800.0f)};
    return patch;
}

// Looks the index up in the model's own table, so the tests do not depend on where the sequencer
// keeps its notes. The step must be within that table, as nothing checks it here.
int noteParameter (int step)
{
    return sequenceStepParameters (kinds::stepSequencer)[(size_t)step];
}
// Step values start at parameter 7, so step 3 is parameter 10.
int patternStep (int step)
{
    return 7 + step;
}

class SequenceDocumentEdits : public DocumentTest
{
protected:
    SequenceDocumentEdits() { install (sequencesPatch()); }

    std::uint64_t tokenOf (int id) const { return module (id).instanceToken; }

    // Locks a step as the parameter-lock edit would.
    void lock (int id, int index)
    {
        document.applyEdit ([id, index] (DocumentState& target)
                            { findModule (target.patch, id)->locks[(size_t)index] = true; },
                            true, 0);
    }

    // A report against the sequencer's current revision with every step at 60.
    SequencerReport reportFor (int id, std::uint64_t serial) const
    {
        SequencerReport report;
        report.revision = module (id).sequenceRevision;
        report.serial = serial;
        report.steps.fill (60.0f);
        return report;
    }
};

//==============================================================================
// Randomising

TEST_F (SequenceDocumentEdits, RandomisingNotesAlwaysRecordsAnEdit)
{
    for (int step = 0; step < 32; ++step)
        lock (sequencer, noteParameter (step));
    // Taken after the locks, so that only the randomising counts. With all 32 steps locked no
    // value can change, yet an undo step and an engine call are still expected.
    const auto before = trace();
    const auto parameters = module (sequencer).parameters;

    document.randomiseSequenceNotes (sequencer);

    EXPECT_EQ (trace().undoDepth, before.undoDepth + 1);
    EXPECT_EQ (trace().engineCalls, before.engineCalls + 1);
    EXPECT_EQ (module (sequencer).parameters, parameters);

    const auto unchanged = trace();
    document.randomiseSequenceNotes (pattern);
    document.randomiseSequenceNotes (99);
    EXPECT_EQ (trace(), unchanged);
}

// The randomisers draw from the document's own generator, which a test seeds for repeatable draws.
TEST_F (SequenceDocumentEdits, RandomNotesFollowTheDocumentsGenerator)
{
    document.seedRandom (2024);
    document.randomiseSequenceNotes (sequencer);
    const auto first = module (sequencer).parameters;
    EXPECT_NE (first, sequencesPatch().modules[0].parameters);

    // The second draw starts from already randomised notes and must still give the same result, so
    // it depends on the seed and not on the values it replaces.
    document.seedRandom (2024);
    document.randomiseSequenceNotes (sequencer);
    EXPECT_EQ (module (sequencer).parameters, first);
}

TEST_F (SequenceDocumentEdits, RandomisingAPatternChecksItsEditorIsCurrent)
{
    const auto token = tokenOf (pattern);
    const auto before = trace();

    EXPECT_FALSE (document.randomisePatternValues (pattern, token + 1));
    EXPECT_FALSE (document.randomisePatternValues (filter, tokenOf (filter)));
    document.setBypassed (pattern, true);
    const auto bypassed = trace();
    // The token is read again after the bypass, so the refusal has to come from the bypass and not
    // from an outdated token.
    EXPECT_FALSE (document.randomisePatternValues (pattern, tokenOf (pattern)));
    EXPECT_EQ (trace(), bypassed);
    document.undo();
    EXPECT_EQ (trace().undoDepth, before.undoDepth);

    EXPECT_TRUE (document.randomisePatternValues (pattern, tokenOf (pattern)));
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 1);
}

TEST_F (SequenceDocumentEdits, RandomisingLockedActiveStepsChangesNothing)
{
    // This leaves four active steps, and exactly those are locked below. The later steps stay
    // unlocked, so the refusal also shows that inactive steps do not count as something to
    // randomise.
    document.setParameter (pattern, 1, 4.0f);
    for (int step = 0; step < 4; ++step)
        lock (pattern, patternStep (step));
    const auto before = trace();

    EXPECT_FALSE (document.randomisePatternValues (pattern, tokenOf (pattern)));
    EXPECT_EQ (trace(), before);
}

TEST_F (SequenceDocumentEdits, RandomisingTapsKeepsOneTapSounding)
{
    document.setParameter (echo, 4, 3.0f);
    EXPECT_TRUE (document.randomisePatternValues (echo, tokenOf (echo)));

    // With three taps in use, parameters 8 to 10 are examined and one of them must reach 0.1. The
    // generator is not seeded here, so this has to hold for whatever is drawn.
    int sounding = 0;
    for (size_t tap = 8; tap < 11; ++tap)
        sounding += module (echo).parameters[tap] >= 0.1f ? 1 : 0;
    EXPECT_GE (sounding, 1);
}

//==============================================================================
// Drawn runs

TEST_F (SequenceDocumentEdits, PatternRunsAreGuardedAndRecorded)
{
    const auto token = tokenOf (pattern);
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto before = trace();

    // Each call breaks one rule: a wrong token, an end step past 15, a negative start step, a
    // value that is not a number, and a module of another kind. None may leave a trace.
    document.setPatternStepRange (pattern, token + 1, 0, 0.5f, 3, 0.5f);
    document.setPatternStepRange (pattern, token, 0, 0.5f, 16, 0.5f);
    document.setPatternStepRange (pattern, token, -1, 0.5f, 3, 0.5f);
    document.setPatternStepRange (pattern, token, 0, nan, 3, 0.5f);
    document.setPatternStepRange (echo, tokenOf (echo), 0, 0.5f, 3, 0.5f);
    EXPECT_EQ (trace(), before);

    // The run is drawn from right to left, which is allowed. Its end value of -2 is limited to -1
    // and lands on step 0, while step 3 gets 0.5.
    document.setPatternStepRange (pattern, token, 3, 0.5f, 0, -2.0f);
    EXPECT_EQ (trace().undoDepth, before.undoDepth + 1);
    EXPECT_EQ (module (pattern).parameters[(size_t)patternStep (0)], -1.0f);
    EXPECT_EQ (module (pattern).parameters[(size_t)patternStep (3)], 0.5f);

    const auto drawn = trace();
    document.setPatternStepRange (pattern, token, 3, 0.5f, 0, -2.0f); // the same run again
    EXPECT_EQ (trace(), drawn);
}

//==============================================================================
// Engine reports

TEST_F (SequenceDocumentEdits, ReportedNotesAreTakenWithoutAnUndoStep)
{
    document.setParameter (filter, 0, 500.0f); // something to undo
    const auto before = trace();
    const auto revision = module (sequencer).sequenceRevision;
    // A revision of zero would make the later comparison of revisions say little, so the test
    // stops here.
    ASSERT_NE (revision, 0u);

    auto report = reportFor (sequencer, 1);
    // The document stores whole notes: 64.6 is rounded to 65.
    report.steps[0] = 64.6f;
    document.syncSequencerState (sequencer, report);

    const auto after = trace();
    EXPECT_EQ (module (sequencer).parameters[(size_t)noteParameter (0)], 65.0f);
    EXPECT_EQ (module (sequencer).sequenceRevision, revision); // the engine's next report still fits
    EXPECT_EQ (module (sequencer).sequenceReportSerial, 1u);
    EXPECT_EQ (after.undoDepth, before.undoDepth);
    EXPECT_EQ (after.redoDepth, before.redoDepth);
    // The sync reaches the engine and the edit callback once each, although the undo and redo
    // depths stay as they were.
    EXPECT_EQ (after.engineCalls, before.engineCalls + 1);
    EXPECT_EQ (after.editCalls, before.editCalls + 1);

    // Undo goes back past the last recorded edit, not past the sync.
    document.undo();
    EXPECT_EQ (module (filter).parameters[0], sequencesPatch().modules[3].parameters[0]);
}

TEST_F (SequenceDocumentEdits, StaleOrBrokenReportsAreIgnored)
{
    // This report is accepted and sets the serial to 5. The broken ones below use 6 and 7, so
    // their serials are new and cannot be the reason for ignoring them.
    document.syncSequencerState (sequencer, reportFor (sequencer, 5));
    const auto before = trace();
    const auto values = module (sequencer).parameters;

    document.syncSequencerState (sequencer, reportFor (sequencer, 5)); // the same serial again

    auto older = reportFor (sequencer, 6);
    older.revision -= 1;
    document.syncSequencerState (sequencer, older);

    auto broken = reportFor (sequencer, 7);
    // Step 3 holds a usable new note and step 9 does not. As the parameters must stay unchanged,
    // one bad step rejects the whole report and nothing is taken over in part.
    broken.steps[3] = 61.0f;
    broken.steps[9] = std::numeric_limits<float>::quiet_NaN();
    document.syncSequencerState (sequencer, broken);

    document.syncSequencerState (filter, reportFor (filter, 8));
    document.syncSequencerState (echo, reportFor (echo, 8));

    EXPECT_EQ (trace(), before);
    EXPECT_EQ (module (sequencer).parameters, values);
}

TEST_F (SequenceDocumentEdits, AnEditOfTheStepsMakesOlderReportsStale)
{
    const auto stale = reportFor (sequencer, 1);
    // Editing a note changes the revision, so the report built above no longer matches. Had it
    // been taken, step 2 would have gone from 70 back to 60.
    document.setParameter (sequencer, noteParameter (2), 70.0f);
    ASSERT_NE (module (sequencer).sequenceRevision, stale.revision);

    const auto before = trace();
    document.syncSequencerState (sequencer, stale);
    EXPECT_EQ (trace(), before);
    EXPECT_EQ (module (sequencer).parameters[(size_t)noteParameter (2)], 70.0f);
}
} // namespace
} // namespace tessivane::test::patch_document_sequences
