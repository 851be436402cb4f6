/*
 * Exercises the editing core of the document: undo history, gestures, batches, and what each edit
 * tells the engine, the edit callback and the change listeners. A structural edit reaches all
 * three, a layout edit skips the engine. Callbacks run at once under the document lock, while
 * listeners hear later through the message loop, where several changes merge into one message.
 * Time comes from a clock the tests move by hand, so merging doesn't depend on how fast they run.
 * The last tests follow values the document derives itself after an edit, such as sequence
 * revisions and snapshot masks.
 */
#include "DocumentTestSupport.h"

#include "model/GroupGeometry.h"
#include "model/ModuleGeometry.h"

#include <thread>

namespace tessivane::test::patch_document_edit
{
namespace
{
class DocumentEdits : public DocumentTest
{
protected:
    DocumentEdits() { install (threeModulePatch()); }
};

//==============================================================================
// Construction and the engine callback

TEST (DocumentConstruction, EachEditionStartsFromItsPatchWithTokensAndNoHistory)
{
    // The flag picks the edition: true gives the effect, whose patch begins with an audio input,
    // false the instrument with eight modules. Tokens are handed out in module order from 1, and
    // building the first patch counts as neither an edit nor a change.
    PatchDocument effect (true);
    const auto effectState = effect.currentState();
    ASSERT_EQ (effectState.patch.modules.size(), 2u);
    EXPECT_EQ (effectState.patch.modules[0].kind, kinds::audioInput);
    EXPECT_EQ (effectState.patch.modules[0].instanceToken, 1u);
    EXPECT_EQ (effectState.patch.modules[1].instanceToken, 2u);
    EXPECT_EQ (effect.undoDepth(), 0);
    EXPECT_EQ (effect.changeCount.load(), 0u);

    PatchDocument standalone (false);
    const auto instrument = standalone.currentState();
    ASSERT_EQ (instrument.patch.modules.size(), 8u);
    EXPECT_EQ (instrument.patch.modules.back().instanceToken, 8u);
    EXPECT_EQ (instrument.selectedSnapshot, -1);
    EXPECT_FLOAT_EQ (instrument.zoom, 0.6f);
}

TEST (DocumentConstruction, InstallingTheEngineCallbackCallsItOnceWithTheLivePatch)
{
    PatchDocument document (true);
    int calls = 0;
    // Installing the callback hands over the current patch straight away, so an engine attached
    // late doesn't wait for the first edit.
    document.setPatchCallback (
        [&calls] (const Patch& patch, const std::optional<SnapshotMorph>& morph)
        {
            ++calls;
            EXPECT_EQ (patch.modules.size(), 2u);
            EXPECT_FALSE (morph.has_value());
        });
    EXPECT_EQ (calls, 1);

    document.setPatchCallback ({}); // clearing calls nothing
    // Unlike the patch callback, the edit callback is not called when it is installed, so the
    // count stays at 1.
    document.setEditCallback ([&calls] { ++calls; });
    EXPECT_EQ (calls, 1);
}

TEST (DocumentRandomness, EachDocumentHasItsOwnGeneratorThatTestsCanSeed)
{
    PatchDocument first (true), second (true);
    // Equal seeds must give equal sequences in two separate documents.
    first.seedRandom (42);
    second.seedRandom (42);
    const auto a = first.getRandom().nextInt64();
    EXPECT_EQ (a, second.getRandom().nextInt64());

    second.getRandom().nextInt64(); // drawing from one leaves the other's sequence alone
    first.seedRandom (42);
    EXPECT_EQ (first.getRandom().nextInt64(), a);
}

//==============================================================================
// Undo history: merging, the cap and the redo stack

TEST_F (DocumentEdits, EditsWithOneKeyWithinTheWindowMakeOneEntryHoldingTheStateBeforeTheFirst)
{
    // The last argument is the merge key. Edits with the same key join one undo entry while they
    // follow each other closely enough.
    writeParameter (2, 0, 1000.0f, 7);
    nowMs += 100.0;
    writeParameter (2, 0, 2000.0f, 7);
    EXPECT_EQ (document.undoDepth(), 1);

    // 800 ms after the second edit is too late to join it, so a new entry starts.
    nowMs += 800.0;
    writeParameter (2, 0, 3000.0f, 7);
    EXPECT_EQ (document.undoDepth(), 2);

    document.undo();
    // The second entry holds the state before 3000 was written, which is 2000. The value 1000
    // can't be reached, as it was merged away.
    EXPECT_FLOAT_EQ (module (2).parameters[0], 2000.0f);
    document.undo();
    EXPECT_FLOAT_EQ (module (2).parameters[0], makeCatalogueModule (2, kinds::multimodeFilter, 0, 0).parameters[0]);
}

TEST_F (DocumentEdits, TheWindowRunsFromTheLastMergedEditAndOtherKeysNeverMerge)
{
    // Four gaps of 700 ms put the last edit 2800 ms after the first. They still merge, because
    // each edit starts the window again.
    for (int step = 0; step < 5; ++step)
    {
        writeParameter (2, 0, 1000.0f + (float)step, 7);
        nowMs += 700.0; // each gap is inside the window, the whole run is not
    }
    EXPECT_EQ (document.undoDepth(), 1);

    // Key 8 differs from 7, so it opens an entry. Key 0 means no merging at all, so the two writes
    // with it make one entry each, for four in total.
    writeParameter (2, 0, 500.0f, 8);
    writeParameter (2, 0, 600.0f, 0);
    writeParameter (2, 0, 700.0f, 0);
    EXPECT_EQ (document.undoDepth(), 4);
}

TEST_F (DocumentEdits, MergingAStructuralEditIntoALayoutEntryMakesTheEntryStructural)
{
    // A move alone is a layout entry, which undo would bring back without calling the engine.
    moveModule (2, 500.0f, 0.0f, 7);
    nowMs += 100.0;
    // The merged entry now covers a parameter as well. If it stayed a layout entry, undo would
    // restore the value in the document while the engine went on with 1234.
    writeParameter (2, 0, 1234.0f, 7);
    ASSERT_EQ (document.undoDepth(), 1);
    forgetReports();

    document.undo();
    EXPECT_EQ (engineCalls, 1) << "undo of the merged entry must reach the engine";
    EXPECT_FLOAT_EQ (module (2).parameters[0], makeCatalogueModule (2, kinds::multimodeFilter, 0, 0).parameters[0]);
    EXPECT_FLOAT_EQ (module (2).x, 416.0f);
}

TEST_F (DocumentEdits, TheHistoryKeepsTheNewestEightyEntries)
{
    // Each entry holds the position before its move, so 82 moves record 0, 16, 32 and so on. With
    // room for 80, the first two are dropped and the oldest one left is 32.
    for (int step = 1; step <= 82; ++step)
        moveModule (1, (float)step * 16.0f, 0.0f);
    EXPECT_EQ (document.undoDepth(), PatchDocument::maxUndoEntries);

    while (document.undoDepth() > 0)
        document.undo();
    EXPECT_FLOAT_EQ (module (1).x, 2.0f * 16.0f) << "the two oldest states are gone";
}

TEST_F (DocumentEdits, ANewEditClearsRedoButUndoAndRedoKeepEachOther)
{
    moveModule (1, 16.0f, 0.0f);
    moveModule (1, 32.0f, 0.0f);
    document.undo();
    document.undo();
    EXPECT_EQ (document.redoDepth(), 2);
    // Redo moves one entry back to the undo stack and leaves the other where it is; only a fresh
    // edit empties the redo stack.
    document.redo();
    EXPECT_EQ (document.undoDepth(), 1);
    EXPECT_EQ (document.redoDepth(), 1);

    moveModule (1, 64.0f, 0.0f);
    EXPECT_EQ (document.redoDepth(), 0);
}

//==============================================================================
// Gestures

TEST_F (DocumentEdits, AGestureOfThreeEditsIsOneStepStructuralWhenAnyEditWas)
{
    document.beginGesture();
    moveModule (1, 16.0f, 0.0f);
    writeParameter (2, 0, 999.0f);
    // This call must not start over or open a second level: the one endGesture below has to close
    // everything and record the state before the first move.
    document.beginGesture(); // gestures do not nest
    moveModule (1, 32.0f, 0.0f);
    // Nothing is on the stack while the gesture is open.
    EXPECT_EQ (document.undoDepth(), 0);
    document.endGesture();
    EXPECT_EQ (document.undoDepth(), 1);
    forgetReports();

    document.undo();
    // Two of the three edits were moves, but the parameter write makes the whole step structural.
    EXPECT_EQ (engineCalls, 1);
    EXPECT_FLOAT_EQ (module (1).x, 0.0f);
    EXPECT_FLOAT_EQ (module (2).parameters[0], makeCatalogueModule (2, kinds::multimodeFilter, 0, 0).parameters[0]);
}

TEST_F (DocumentEdits, AnEmptyGestureLeavesNoEntryButStillBroadcasts)
{
    document.beginGesture();
    document.endGesture();
    document.endGesture(); // with none open: the broadcast alone
    const auto after = trace();
    // The end of a gesture adds an entry only if something was edited in between.
    EXPECT_EQ (after.undoDepth, 0);
    EXPECT_EQ (after.changeMessages, 1) << "coalesced";
    EXPECT_EQ (after.changeCount, document.changeCount.load());
}

//==============================================================================
// What each edit reaches

TEST_F (DocumentEdits, AStructuralEditReachesEveryChannel)
{
    const auto before = trace();
    writeParameter (2, 0, 1500.0f);
    const auto after = trace();
    EXPECT_EQ (after.engineCalls, 1);
    // Modules are counted from 0 here, so index 1 is module 2.
    EXPECT_FLOAT_EQ (enginePatch.modules[1].parameters[0], 1500.0f);
    EXPECT_EQ (after.editCalls, 1);
    EXPECT_EQ (after.changeMessages, 1);
    EXPECT_EQ (after.changeCount, before.changeCount + 1);
    EXPECT_EQ (document.publishedVersion.load(), document.version.load());
}

TEST_F (DocumentEdits, ANonStructuralEditReachesOnlyTheEditCallbackAndTheListeners)
{
    moveModule (2, 480.0f, 16.0f);
    // The label is accepted only with the current version and the instance token, so both are read
    // right before the call.
    document.setModuleLabel (1, "Lead", document.version.load(), module (1).instanceToken);
    const auto after = trace();
    EXPECT_EQ (after.engineCalls, 0);
    // One call for the move and one for the label, while the listeners get a single merged message
    // for both.
    EXPECT_EQ (after.editCalls, 2);
    EXPECT_EQ (after.changeMessages, 1);
    EXPECT_EQ (after.undoDepth, 2);
}

TEST_F (DocumentEdits, SuppressedHistoryChangesStateAndEngineButNoStackAndNoEditCallback)
{
    moveModule (1, 16.0f, 0.0f);
    document.undo(); // something on the redo stack
    forgetReports();

    document.setHistorySuppressed (true);
    writeParameter (2, 0, 1800.0f);
    document.setHistorySuppressed (false);

    EXPECT_FLOAT_EQ (module (2).parameters[0], 1800.0f);
    EXPECT_EQ (engineCalls, 1);
    EXPECT_EQ (editCalls, 0);
    EXPECT_EQ (document.undoDepth(), 0);
    // The undone move can still be redone. An ordinary edit would have cleared it.
    EXPECT_EQ (document.redoDepth(), 1);
}

//==============================================================================
// Update batches

TEST_F (DocumentEdits, FiveStructuralEditsInABatchReachTheEngineOnceWithTheFinalPatch)
{
    // This number tells which version the engine has seen. It falls behind while a batch is open
    // and catches up when the batch ends.
    const auto versionBefore = document.publishedVersion.load();
    {
        const ScopedUpdateBatch outer (document);
        {
            const ScopedUpdateBatch inner (document); // batches nest
            for (int step = 1; step <= 5; ++step)
                writeParameter (2, 0, 1000.0f * (float)step);
            // A restore inside the batch is held back in the same way and makes the sixth call of
            // the edit callback, after the five writes.
            document.restore (state(), false, PatchDocument::RestoreWiring::rebuildBaseline);
        }
        // The inner batch has ended, but the outer one still holds the engine back.
        EXPECT_EQ (engineCalls, 0);
        EXPECT_EQ (editCalls, 6) << "history and the edit callback are not held back";
        EXPECT_EQ (document.publishedVersion.load(), versionBefore);
    }
    EXPECT_EQ (engineCalls, 1);
    // The engine gets the last of the five values, 5 * 1000, and none of those in between.
    EXPECT_FLOAT_EQ (enginePatch.modules[1].parameters[0], 5000.0f);
    EXPECT_EQ (document.publishedVersion.load(), document.version.load());
    EXPECT_GT (document.version.load(), versionBefore);
}

TEST_F (DocumentEdits, ABatchWithoutStructuralEditsCallsNoEngine)
{
    {
        const ScopedUpdateBatch batch (document);
        moveModule (1, 16.0f, 0.0f);
    }
    // Closing a batch calls the engine only if a structural edit was held back.
    EXPECT_EQ (engineCalls, 0);
}

TEST_F (DocumentEdits, ABatchLeftOpenIsClosedWhenTheMessageLoopRunsAgain)
{
    document.beginUpdateBatch();
    writeParameter (2, 0, 1500.0f);
    EXPECT_EQ (engineCalls, 0);

    dispatchPendingMessages(); // control is back in the message loop: the batch can no longer be closed by its owner

    EXPECT_EQ (engineCalls, 1);
    EXPECT_EQ (document.publishedVersion.load(), document.version.load());
    bool otherThreadGotTheLock = false;
    // The lock can be entered again by the thread that holds it, so trying it here would succeed
    // even if the batch had kept it. Another thread has to ask.
    std::thread other (
        [&]
        {
            otherThreadGotTheLock = document.getLock().tryEnter();
            if (otherThreadGotTheLock)
                document.getLock().exit();
        });
    // The result is written by the other thread and may be read only after the join.
    other.join();
    EXPECT_TRUE (otherThreadGotTheLock);

    document.endUpdateBatch(); // the late end is harmless
    // If the late end had pushed the batch count below zero, this write could be held back or
    // counted wrongly. It must reach the engine at once.
    writeParameter (2, 0, 1600.0f);
    EXPECT_EQ (engineCalls, 2) << "nothing is held back any more";
}

//==============================================================================
// Threads and lock order

TEST_F (DocumentEdits, CallbacksRunUnderTheDocumentLockAndListenersReadTheNewStateOnTheMessageThread)
{
    // Asks from a second thread whether the lock is taken. It uses tryEnter, which returns at
    // once; a blocking enter would deadlock, since the caller holds the lock while it waits for
    // the join.
    const auto lockHeldElsewhere = [this]
    {
        bool taken = false;
        std::thread probe (
            [&]
            {
                taken = document.getLock().tryEnter();
                if (taken)
                    document.getLock().exit();
            });
        probe.join();
        return !taken;
    };

    juce::CriticalSection engineLock;
    bool engineUnderDocumentLock = false;
    bool editUnderDocumentLock = false;
    document.setPatchCallback (
        [&] (const Patch&, const std::optional<SnapshotMorph>&)
        {
            engineUnderDocumentLock = lockHeldElsewhere();
            // Any code that takes both locks must keep this order, or two threads could wait for
            // each other.
            const juce::ScopedLock engine (engineLock); // document lock first, then the engine's
        });
    document.setEditCallback ([&] { editUnderDocumentLock = lockHeldElsewhere(); });

    float seenByListener = 0.0f;
    changes.onChange = [&] { seenByListener = state().patch.modules[1].parameters[0]; };

    writeParameter (2, 0, 1500.0f);
    // The flags are written on each call, so they show what happened during the write above and
    // not when the callbacks were installed.
    EXPECT_TRUE (engineUnderDocumentLock);
    EXPECT_TRUE (editUnderDocumentLock);
    EXPECT_EQ (changes.count, 0) << "the broadcast is asynchronous";

    dispatchPendingMessages();
    EXPECT_EQ (changes.count, 1);
    EXPECT_TRUE (changes.allOnMessageThread);
    // The listener calls back into the document and already finds the new value there.
    EXPECT_FLOAT_EQ (seenByListener, 1500.0f);
}

//==============================================================================
// The notify step's bookkeeping

TEST_F (DocumentEdits, AnEditThatMovesAModuleDropsTheWiringBaselineOneThatRenamesAMacroKeepsIt)
{
    ASSERT_NE (state().wiringBaseline, nullptr); // a restore always leaves one

    document.applyEdit ([] (DocumentState& target) { target.patch.macros[0].name = "Cutoff"; }, false, 0);
    EXPECT_NE (state().wiringBaseline, nullptr);

    // The baseline describes a layout, so it is dropped as soon as a module moves. Renaming a
    // macro leaves the positions alone.
    moveModule (3, 848.0f, 0.0f);
    EXPECT_EQ (state().wiringBaseline, nullptr);
}

TEST_F (DocumentEdits, ASequencerGetsANewRevisionWhenItsStepsChangeNotWhenItMoves)
{
    auto patch = threeModulePatch();
    patch.modules.push_back (makeCatalogueModule (4, kinds::stepSequencer, 0.0f, 400.0f));
    install (patch);
    const auto installed = module (4);
    // Installing a patch already gives the sequencer a revision; 0 would mean none was assigned.
    EXPECT_NE (installed.sequenceRevision, 0u);

    moveModule (4, 16.0f, 400.0f);
    EXPECT_EQ (module (4).sequenceRevision, installed.sequenceRevision);

    // The steps are untouched here. Changing the serial from outside is enough for a new revision.
    document.applyEdit ([] (DocumentState& target) { findModule (target.patch, 4)->sequenceReportSerial = 9; }, true,
                        0);
    const auto reported = module (4).sequenceRevision;
    EXPECT_GT (reported, installed.sequenceRevision) << "a report serial the document did not give counts too";

    writeParameter (4, 5, 0.5f); // the first step
    const auto changed = module (4);
    EXPECT_GT (changed.sequenceRevision, reported);
    // With a new revision, the serial of 9 no longer fits the steps, so the document sets it back
    // to 0.
    EXPECT_EQ (changed.sequenceReportSerial, 0u);

    writeParameter (2, 0, 1500.0f); // another module's edit leaves the steps alone
    EXPECT_EQ (module (4).sequenceRevision, changed.sequenceRevision);
    // All these edits change the content of the module but not its identity, so the token stays.
    EXPECT_EQ (module (4).instanceToken, installed.instanceToken);
}

TEST_F (DocumentEdits, UsedSnapshotSlotsReachSnapshotSwitchesAndTheirGroupGrows)
{
    auto patch = threeModulePatch();
    auto snapshotSwitch = makeCatalogueModule (4, kinds::snapshotSwitch, 0.0f, 400.0f);
    // Measured while no slot is in use, to compare with the size after the switch has grown.
    const auto emptySize = moduleBoxSize (snapshotSwitch);
    patch.modules.push_back (snapshotSwitch);
    // The group leaves 24 units around the switch on each side: it starts at -24 and 376 for a
    // module at 0 and 400, and is 48 wider and higher than its box.
    patch.groups.push_back ({1, {4}, -24.0f, 376.0f, emptySize.width + 48.0f, emptySize.height + 48.0f, {}, 0});
    install (patch);

    document.applyEdit (
        [] (DocumentState& target)
        {
            // Slots 0 to 7 set the lowest eight bits, 0xFF, and slot 40 sets bit 40, nine slots in
            // all. The mask needs 64 bits for this, hence the ull in the expected value.
            for (int slot = 0; slot < 8; ++slot)
                target.snapshots[(size_t)slot] = std::make_shared<const SnapshotParameters>();
            target.snapshots[40] = std::make_shared<const SnapshotParameters>();
        },
        false, 0);

    const auto current = state();
    const auto& updated = *findModule (current.patch, 4);
    const auto expectedMask = 0xFFull | (1ull << 40);
    EXPECT_EQ (updated.snapshotSlotMask, expectedMask);
    EXPECT_EQ (updated.snapshotSlotCount, 9);
    EXPECT_EQ (document.usedSlotMask.load(), expectedMask);

    const auto grown = moduleBoxSize (updated);
    ASSERT_GT (grown.height, emptySize.height);
    // The switch grows downwards, so the group must follow until its inner area ends at the lower
    // edge of the switch. Its width has no reason to change.
    EXPECT_FLOAT_EQ (groupInnerArea (current.patch.groups[0]).getBottom(), updated.y + grown.height);
    EXPECT_FLOAT_EQ (current.patch.groups[0].width, emptySize.width + 48.0f);
}
} // namespace
} // namespace tessivane::test::patch_document_edit
