/*
 * Checks undo, redo and restore of the document, and what each of them must leave alone: automated
 * values, locked parameters and the tokens that identify running module instances. Every
 * DocumentHistory test starts from a three-module patch with a macro on the filter's cutoff, makes
 * edits, then steps through the history or restores a prepared state. Besides the state itself,
 * the tests watch the undo and redo depths, the version counters and the calls that reach the
 * engine. The second argument of restore() decides whether history survives: false adds one
 * undoable step and honours locks, true clears the history and takes the incoming state as host
 * state.
 */
#include "DocumentTestSupport.h"

#include "catalogue/DefinitionLookup.h"

namespace tessivane::test::patch_document_history
{
namespace
{
// This is a module id, used with module() and findModule(). The same module sits at index 1 of the
// module array, which is how the engine patch is read further down.
constexpr int filter = 2;
// An index into the parameter array, both in a module and in its definition.
constexpr int cutoff = 0;

// A full-range macro in slot 0 on the filter's cutoff.
Patch patchWithCutoffMacro()
{
    auto patch = threeModulePatch();
    // Only module and parameter are set. The range keeps its defaults, which is why a macro
    // position converts directly with toPlainValue() in automateCutoffMacro().
    MacroTarget target;
    target.module = filter;
    target.parameter = cutoff;
    patch.macros[0].targets = {target};
    return patch;
}

float cutoffMaximum()
{
    return findModuleDefinition (kinds::multimodeFilter, 0, false).parameters[cutoff].maximum;
}

class DocumentHistory : public DocumentTest
{
protected:
    DocumentHistory() { install (patchWithCutoffMacro()); }

    // What the processor does while the host automates macro 0: the macro and its parameter change
    // without history.
    void automateCutoffMacro (float position)
    {
        // Between these two calls edits change the state but add no undo step. The switch must be
        // turned off again, or later edits in the test would be missing from the history.
        document.setHistorySuppressed (true);
        document.applyEdit (
            [position] (DocumentState& target)
            {
                // Macro and parameter change in one edit, so no state exists in which the two
                // disagree.
                target.patch.macros[0].value = position;
                const auto& parameter = findModuleDefinition (kinds::multimodeFilter, 0, false).parameters[cutoff];
                findModule (target.patch, filter)->parameters[cutoff] = parameter.toPlainValue (position);
            },
            true, 0);
        document.setHistorySuppressed (false);
    }
};

//==============================================================================
// Undo and redo

TEST_F (DocumentHistory, UndoingAMoveWhileAMacroIsAutomatedKeepsTheAutomatedValues)
{
    // The undo step for this move is taken before the automation runs. Putting that whole snapshot
    // back would also return the old cutoff and macro position, so undo has to revert the layout
    // alone.
    moveModule (filter, 600.0f, 32.0f);
    automateCutoffMacro (0.8f);
    const auto automated = module (filter).parameters[cutoff];
    const auto tokenBefore = module (filter).instanceToken;
    // Resets the counters, so the engine calls checked below come from the undo and not from the
    // setup.
    forgetReports();

    document.undo();

    const auto undone = state();
    // 416 is where the filter stood before the move to 600.
    EXPECT_FLOAT_EQ (findModule (undone.patch, filter)->x, 416.0f);
    EXPECT_FLOAT_EQ (findModule (undone.patch, filter)->parameters[cutoff], automated);
    EXPECT_FLOAT_EQ (undone.patch.macros[0].value, 0.8f);
    EXPECT_EQ (findModule (undone.patch, filter)->instanceToken, tokenBefore);
    EXPECT_EQ (engineCalls, 0) << "a layout step does not disturb what plays";

    document.redo();
    EXPECT_FLOAT_EQ (module (filter).x, 600.0f);
    EXPECT_FLOAT_EQ (module (filter).parameters[cutoff], automated);
}

TEST_F (DocumentHistory, UndoingAParameterChangeRestoresItForTheEngineAndKeepsUnchangedRuntimes)
{
    const auto before = state();
    writeParameter (filter, cutoff, 1234.0f);
    forgetReports();

    document.undo();
    EXPECT_EQ (engineCalls, 1);
    // The engine gets the old cutoff back, but every token stays as it was: a changed parameter is
    // no reason to replace a running instance.
    EXPECT_FLOAT_EQ (enginePatch.modules[1].parameters[cutoff], before.patch.modules[1].parameters[cutoff]);
    for (size_t i = 0; i < before.patch.modules.size(); ++i)
        EXPECT_EQ (enginePatch.modules[i].instanceToken, before.patch.modules[i].instanceToken);
}

TEST_F (DocumentHistory, AStructuralUndoRenewsTheTokenOfAModuleThatIsNoLongerTheSameInstance)
{
    writeParameter (filter, cutoff, 1234.0f);
    const auto replacedToken = module (filter).instanceToken;
    // Clearing the token makes this edit a change of instance, not just of values. The assertion
    // after it makes sure the old token is really gone before the undo steps begin.
    document.applyEdit ([] (DocumentState& target) { findModule (target.patch, filter)->instanceToken = 0; }, true, 0);
    ASSERT_NE (module (filter).instanceToken, replacedToken);

    document.undo(); // back to before the replacement: the stored token is not the live one
    document.undo();
    const auto undone = module (filter);
    // The snapshot still stores the old token, but that instance was replaced in the meantime.
    // Bringing the token back would pass off a new instance as the old one, and 0 would leave the
    // module without an identity.
    EXPECT_NE (undone.instanceToken, replacedToken);
    EXPECT_NE (undone.instanceToken, 0u);
    EXPECT_EQ (module (1).instanceToken, state().patch.modules[0].instanceToken);
}

TEST_F (DocumentHistory, UndoAndRedoEachReplaceTheWholeStateAndRaiseTheVersion)
{
    moveModule (1, 16.0f, 0.0f);
    const auto versionBefore = document.version.load();
    document.undo();
    // Exactly one per step, and the published version must have caught up by the time the call
    // returns.
    EXPECT_EQ (document.version.load(), versionBefore + 1);
    document.redo();
    EXPECT_EQ (document.version.load(), versionBefore + 2);
    EXPECT_EQ (document.publishedVersion.load(), document.version.load());
    EXPECT_FLOAT_EQ (module (1).x, 16.0f);
}

TEST_F (DocumentHistory, RedoAfterUndoRestoresTheStateExactly)
{
    writeParameter (filter, cutoff, 1500.0f);
    moveModule (3, 900.0f, 48.0f);
    const auto top = state();
    document.undo();
    document.undo();
    document.redo();
    document.redo();
    const auto redone = state();
    EXPECT_FLOAT_EQ (findModule (redone.patch, 3)->x, 900.0f);
    EXPECT_FLOAT_EQ (findModule (redone.patch, filter)->parameters[cutoff], 1500.0f);
    // Two edits, two undos and two redos bring every entry back to the undo stack, with none lost
    // or duplicated.
    EXPECT_EQ (document.redoDepth(), 0);
    EXPECT_EQ (document.undoDepth(), 2);
    EXPECT_EQ (top.patch.modules.size(), redone.patch.modules.size());
}

TEST_F (DocumentHistory, UndoWithAnEmptyStackOnlyClosesAnOpenGesture)
{
    const auto before = trace();
    document.undo();
    document.redo();
    const auto after = trace();
    EXPECT_EQ (after.undoDepth, 0);
    // With nothing to undo or redo the version must stand still, since a new one would announce a
    // change that did not happen.
    EXPECT_EQ (after.version, before.version);
    EXPECT_EQ (after.engineCalls, before.engineCalls);

    document.beginGesture();
    moveModule (1, 16.0f, 0.0f);
    document.undo(); // the gesture becomes an entry first, then is undone
    EXPECT_FLOAT_EQ (module (1).x, 0.0f);
    EXPECT_EQ (document.redoDepth(), 1);
}

//==============================================================================
// Restore

TEST_F (DocumentHistory, AnUndoableRestoreKeepsALockedCutoffWithinTheIncomingMaximum)
{
    writeParameter (filter, cutoff, 1500.0f);
    document.applyEdit ([] (DocumentState& target) { findModule (target.patch, filter)->locks[cutoff] = true; }, true,
                        0);

    // A copy taken after the lock was set, so the preset has to clear its own lock. What survives
    // the restore then comes from the live module and not from the preset.
    auto preset = state();
    findModule (preset.patch, filter)->parameters[cutoff] = 300.0f;
    findModule (preset.patch, filter)->locks[cutoff] = false;
    findModule (preset.patch, filter)->parameters[1] = 0.9f; // resonance is not locked
    const auto undoBefore = document.undoDepth();

    document.restore (preset, false, PatchDocument::RestoreWiring::rebuildBaseline);
    EXPECT_FLOAT_EQ (module (filter).parameters[cutoff], 1500.0f);
    EXPECT_TRUE (module (filter).locks[cutoff]);
    EXPECT_FLOAT_EQ (module (filter).parameters[1], 0.9f);
    EXPECT_EQ (document.undoDepth(), undoBefore + 1);
    EXPECT_EQ (document.redoDepth(), 0);
    // The macro position is worked back from the kept 1500 and not from the preset's 300,
    // otherwise macro and parameter would drift apart.
    EXPECT_FLOAT_EQ (
        state().patch.macros[0].value,
        findModuleDefinition (kinds::multimodeFilter, 0, false).parameters[cutoff].toNormalisedValue (1500.0f))
        << "the single-target macro shows the kept value";

    // A live value beyond what the incoming definition allows is cut to its maximum.
    document.setHistorySuppressed (true);
    // Written without history, so the next undo step belongs to the restore alone.
    writeParameter (filter, cutoff, cutoffMaximum() * 2.0f);
    document.setHistorySuppressed (false);
    document.restore (preset, false, PatchDocument::RestoreWiring::rebuildBaseline);
    EXPECT_FLOAT_EQ (module (filter).parameters[cutoff], cutoffMaximum());

    document.undo();
    // The limit applies on restore only: undo returns the live value as it was, still twice the
    // maximum.
    EXPECT_FLOAT_EQ (module (filter).parameters[cutoff], cutoffMaximum() * 2.0f);
}

TEST_F (DocumentHistory, RestoringWithReplacedHistoryClearsItAndRenewsEveryToken)
{
    // Builds up undo history and leaves a gesture open, so the restore has each of them to
    // discard.
    moveModule (1, 16.0f, 0.0f);
    document.undo();
    moveModule (1, 32.0f, 0.0f);
    document.beginGesture();
    moveModule (1, 48.0f, 0.0f);
    const auto oldTokens = state().patch.modules;
    forgetReports();

    document.restore (state(), true, PatchDocument::RestoreWiring::rebuildBaseline);
    EXPECT_EQ (document.undoDepth(), 0);
    EXPECT_EQ (document.redoDepth(), 0);
    EXPECT_EQ (engineCalls, 1);
    EXPECT_EQ (editCalls, 0) << "host state is not a user edit";
    // The new tokens must lie above the last module's old one, which is stricter than merely being
    // different.
    for (size_t i = 0; i < oldTokens.size(); ++i)
        EXPECT_GT (state().patch.modules[i].instanceToken, oldTokens.back().instanceToken);

    moveModule (1, 64.0f, 0.0f); // the discarded gesture no longer swallows edits
    EXPECT_EQ (document.undoDepth(), 1);
}

TEST_F (DocumentHistory, AudioInputsBecomeSidechainInputsWithoutAMainInput)
{
    // A document constructed with false turns the audio input of the default patch into a
    // sidechain input on restore. The fixture's document, given the same patch, keeps it.
    PatchDocument standalone (false);
    DocumentState incoming;
    incoming.patch = makeDefaultPatch();
    standalone.restore (incoming, true, PatchDocument::RestoreWiring::rebuildBaseline);
    EXPECT_EQ (standalone.currentState().patch.modules[0].kind, kinds::sidechainInput);

    document.restore (incoming, true, PatchDocument::RestoreWiring::rebuildBaseline);
    EXPECT_EQ (module (1).kind, kinds::audioInput);
}

// Start and end as they arrive, whether the live start is locked, and the pair expected after the
// restore.
struct SampleOrderCase
{
    const char* name;
    float start;
    float end;
    bool startLocked;
    float expectedStart;
    float expectedEnd;
};

void PrintTo (const SampleOrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class RestoredSampleOrder : public DocumentTest, public ::testing::WithParamInterface<SampleOrderCase>
{
};

TEST_P (RestoredSampleOrder, StartStaysBelowEndAndTheLockedOneWins)
{
    const auto& c = GetParam();
    DocumentState incoming;
    auto sampler = makeCatalogueModule (1, kinds::samplePlayer, 0.0f, 0.0f);
    // Parameter 3 is the start and parameter 4 the end.
    sampler.parameters[3] = c.start;
    sampler.parameters[4] = c.end;
    incoming.patch.modules = {sampler};

    // The lock must already be in the live document, because restore() takes locks from there and
    // not from the incoming patch.
    if (c.startLocked)
    {
        auto lockedLive = incoming.patch;
        lockedLive.modules[0].locks[3] = true;
        install (lockedLive);
    }
    document.restore (incoming, false, PatchDocument::RestoreWiring::rebuildBaseline);
    EXPECT_FLOAT_EQ (module (1).parameters[3], c.expectedStart);
    EXPECT_FLOAT_EQ (module (1).parameters[4], c.expectedEnd);
}

// An equal pair is pushed apart by 0.000001. Normally the start gives way, 0.7 becoming 0.699999;
// with the start locked the end moves up to 0.700001. That gap is wider than the four rounding
// steps EXPECT_FLOAT_EQ tolerates near 0.7. With an end of 0 the start cannot go below zero, so
// both end up at 0. A pair in the right order passes unchanged.
INSTANTIATE_TEST_SUITE_P (Cases, RestoredSampleOrder,
                          ::testing::Values (SampleOrderCase{"equal", 0.7f, 0.7f, false, 0.7f - 0.000001f, 0.7f},
                                             SampleOrderCase{"equalLocked", 0.7f, 0.7f, true, 0.7f, 0.7f + 0.000001f},
                                             SampleOrderCase{"reversedAtZero", 0.5f, 0.0f, false, 0.0f, 0.0f},
                                             SampleOrderCase{"inOrder", 0.2f, 0.6f, false, 0.2f, 0.6f}),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST_F (DocumentHistory, ALockedMtsEspTuningSurvivesOpeningAPresetButNotHostState)
{
    document.applyEdit ([] (DocumentState& target) { target.patch.tuning.mtsEsp = true; }, true, 0);
    document.mtsEspLocked = true;

    auto preset = state();
    preset.patch.tuning = {};
    preset.patch.tuning.scaleName = "Preset scale";

    document.restore (preset, false, PatchDocument::RestoreWiring::rebuildBaseline);
    // The lock keeps the whole live tuning, so the preset's scale name must not slip in beside it.
    EXPECT_TRUE (state().patch.tuning.mtsEsp);
    EXPECT_EQ (state().patch.tuning.scaleName, "");

    // Host state overrides the lock, which is still set here.
    document.restore (preset, true, PatchDocument::RestoreWiring::rebuildBaseline);
    EXPECT_FALSE (state().patch.tuning.mtsEsp);
    EXPECT_EQ (state().patch.tuning.scaleName, "Preset scale");
}

TEST_F (DocumentHistory, ARestoreAlwaysLeavesAFreshBaselineAndRaisesTheVersion)
{
    auto incoming = state();
    // Without a baseline in the incoming state the document has to build one, and it must describe
    // the restored patch, moved module included.
    incoming.wiringBaseline.reset();
    incoming.patch.modules[0].x = 160.0f;
    const auto versionBefore = document.version.load();

    document.restore (incoming, false, PatchDocument::RestoreWiring::rebuildBaseline);
    const auto restored = state();
    ASSERT_NE (restored.wiringBaseline, nullptr);
    EXPECT_TRUE (restored.wiringBaseline->matches (restored.patch));
    EXPECT_EQ (document.version.load(), versionBefore + 1);
}
} // namespace
} // namespace tessivane::test::patch_document_history
