/*
 * Holds the live document state and carries each edit through history, the change itself and the
 * listeners. An edit enters through applyEdit, which saves the state before it, runs it on the
 * live state and passes on to notifyChanged. That step refreshes derived data, hands structural
 * results to the engine or holds them back during a batch, updates the atomics and then tells the
 * remaining listeners. All of this happens under one re-entrant lock, so nested calls can take it
 * again. An open gesture replaces the separate history entries with one entry pushed at its end.
 */
#include "model/PatchDocument.h"

#include "model/DefaultPatches.h"
#include "model/MacroTargetRules.h"
#include "model/ModuleLookup.h"
#include "model/SequenceSteps.h"

namespace tessivane
{
namespace
{
double monotonicMilliseconds()
{
    return juce::Time::getMillisecondCounterHiRes();
}

// Calls a copy, so a callback that replaces itself while it runs stays alive until it returns.
template <typename Callback, typename... Args>
void callIfSet (const Callback& callback, Args&&... args)
{
    if (callback)
    {
        auto running = callback;
        running (std::forward<Args> (args)...);
    }
}
} // namespace

PatchDocument::PatchDocument (bool mainInput, Clock clockToUse)
    : hasMainInput (mainInput)
    , clock (clockToUse ? std::move (clockToUse) : Clock (monotonicMilliseconds))
{
    live.patch = hasMainInput ? makeDefaultPatch() : makeInstrumentPatch();
    assignInstanceTokens();
}

PatchDocument::~PatchDocument()
{
    batchWatchdog.cancelPendingUpdate();
    const juce::ScopedLock sl (lock);
    // The callbacks run with this lock held, so taking it first waits for one still running on
    // another thread.
    editCallback = nullptr;
    engineCallback = nullptr;
}

DocumentState PatchDocument::currentState() const
{
    const juce::ScopedLock sl (lock);
    return live;
}

float PatchDocument::currentTempo() const
{
    const juce::ScopedLock sl (lock);
    return live.patch.bpm;
}

std::optional<std::uint64_t> PatchDocument::moduleInstanceToken (int moduleId) const
{
    const juce::ScopedLock sl (lock);
    if (const auto* module = findModule (live.patch, moduleId))
        return module->instanceToken;
    return std::nullopt;
}

void PatchDocument::setPatchCallback (EngineCallback callback)
{
    const juce::ScopedLock sl (lock);
    engineCallback = std::move (callback);
    // Called under the lock, so no edit can slip in between installing the callback and its first
    // patch. The empty morph means there is no recall to blend from.
    callIfSet (engineCallback, live.patch, std::optional<SnapshotMorph>());
}

void PatchDocument::setEditCallback (EditCallback callback)
{
    const juce::ScopedLock sl (lock);
    editCallback = std::move (callback);
}

void PatchDocument::setHistorySuppressed (bool suppressed)
{
    const juce::ScopedLock sl (lock);
    historySuppressed = suppressed;
}

bool PatchDocument::isHistorySuppressed() const
{
    const juce::ScopedLock sl (lock);
    return historySuppressed;
}

int PatchDocument::undoDepth() const
{
    const juce::ScopedLock sl (lock);
    // Leaves out an open gesture, so this can be 0 while canUndo is already true.
    return (int)undoStack.size();
}

bool PatchDocument::canUndo() const
{
    const juce::ScopedLock sl (lock);
    return !undoStack.empty() || (gestureStart.has_value() && gestureChanged);
}

int PatchDocument::redoDepth() const
{
    const juce::ScopedLock sl (lock);
    return (int)redoStack.size();
}

std::uint64_t PatchDocument::getViewChangeCount() const
{
    const juce::ScopedLock sl (lock);
    return viewChangeCount;
}

void PatchDocument::seedRandom (juce::int64 seed)
{
    const juce::ScopedLock sl (lock);
    random.setSeed (seed);
}

//==============================================================================
void PatchDocument::applyEdit (Edit edit, bool structural, std::int32_t mergeKey)
{
    if (edit == nullptr)
        return;

    const juce::ScopedLock sl (lock);

    if (!historySuppressed)
    {
        // The state from before the gesture is already saved, so only the flags are raised;
        // endGesture turns them into one entry.
        if (gestureStart.has_value())
        {
            gestureChanged = true;
            gestureStructural = gestureStructural || structural;
        }
        else
        {
            const auto now = mergeKey != 0 ? clock() : 0.0;
            auto* newest = undoStack.empty() ? nullptr : &undoStack.back();

            // Only the newest entry can absorb an edit, so an edit with another key in between
            // ends the run. The time is renewed at each merge: edits at 0, 700 and 1400 ms share
            // one entry, while one at 2150 ms starts another, being exactly 750 ms later. The
            // entry keeps the state from before the first edit.
            if (mergeKey != 0 && newest != nullptr && newest->mergeKey == mergeKey &&
                now - newest->timeMs < mergeWindowMs)
            {
                // The merged entry must stay structural when either edit was, or undoing it would
                // skip a change the engine has to hear about.
                newest->timeMs = now;
                newest->structural = newest->structural || structural;
            }
            else
            {
                // Copies the live state before the edit runs, so undo has the earlier values to
                // return to.
                pushUndoEntry ({live, structural, mergeKey, now});
            }
        }
        redoStack.clear();
    }

    edit (live);

    // Once an edit makes the patch differ from the baseline, the baseline is dropped; changing the
    // patch back does not revive it here.
    if (live.wiringBaseline != nullptr && !live.wiringBaseline->matches (live.patch))
        live.wiringBaseline.reset();

    notifyChanged ({.callEditCallback = !historySuppressed, .structural = structural});
}

void PatchDocument::pushUndoEntry (HistoryEntry entry)
{
    undoStack.push_back (std::move (entry));
    // Drops the oldest entries from the front: with 81 entries, the first one goes.
    if (undoStack.size() > (size_t)maxUndoEntries)
        undoStack.erase (undoStack.begin(), undoStack.end() - maxUndoEntries);
}

void PatchDocument::applyModuleEdit (int moduleId, ModuleEdit edit, bool structural, std::int32_t mergeKey)
{
    // Looks the module up by id when the edit runs, so no pointer from an earlier state is used.
    // An id that is not found changes nothing, but history and notification still take place.
    applyEdit (
        [moduleId, moduleEdit = std::move (edit)] (DocumentState& state)
        {
            if (auto* module = findModule (state.patch, moduleId))
                moduleEdit (*module, state);
        },
        structural, mergeKey);
}

Module* PatchDocument::findLiveModule (int moduleId) noexcept
{
    // Takes no lock itself. Hold the document lock for as long as the pointer is used, and do not
    // keep it across a change to the module list.
    return findModule (live.patch, moduleId);
}

Module* PatchDocument::findLiveModule (int moduleId, Kind kind) noexcept
{
    auto* module = findLiveModule (moduleId);
    return module != nullptr && module->kind == kind ? module : nullptr;
}

bool PatchDocument::isCurrentVersion (std::uint64_t documentVersion) const noexcept
{
    return documentVersion == version.load();
}

bool PatchDocument::isCurrentGeneration (std::uint64_t documentGeneration) const noexcept
{
    return documentGeneration == generation.load();
}

void PatchDocument::refreshMacrosAfterChange (Patch& patch, const Module& module, const ParameterValues& old)
{
    for (auto& macro : patch.macros)
        refreshSingleTargetMacro (macro, module, &old);
}

//==============================================================================
void PatchDocument::beginGesture()
{
    const juce::ScopedLock sl (lock);
    if (gestureStart.has_value())
        return;

    gestureStart = live;
    gestureChanged = false;
    gestureStructural = false;
}

void PatchDocument::endGesture()
{
    const juce::ScopedLock sl (lock);
    // The zero merge key keeps later edits from merging into the gesture's step. A gesture that
    // changed nothing leaves no entry.
    if (gestureStart.has_value() && gestureChanged)
        pushUndoEntry ({std::move (*gestureStart), gestureStructural, 0, 0.0});

    discardGesture();
    sendChangeMessage();
}

void PatchDocument::discardGesture() noexcept
{
    gestureStart.reset();
    gestureChanged = false;
    gestureStructural = false;
}

//==============================================================================
void PatchDocument::notifyChanged (ChangeNotice notice)
{
    const bool callEditCallback = notice.callEditCallback;
    const bool structural = notice.structural;
    const juce::ScopedLock sl (lock);

    std::uint64_t slotMask = 0;
    // Sets one bit per filled slot: slots 0 and 3 give 1 + 8 = 9.
    for (int slot = 0; slot < snapshotSlotsPerDocument; ++slot)
        if (live.snapshots[(size_t)slot] != nullptr)
            slotMask |= std::uint64_t{1} << slot;

    updateSnapshotSwitches (slotMask);

    if (structural)
    {
        // Tokens come first: giving a new sequencer its token also clears any old record under its
        // id, which must happen before revisions are worked out. Both precede delivery so the
        // engine gets the finished patch.
        assignInstanceTokens();
        updateSequenceRevisions();

        if (deferralCount <= 0)
            deliverEngineUpdate();
        else
            engineUpdatePending = true;
    }

    // The morph record describes a move to one slot, so it is cleared once another slot is
    // selected.
    if (live.selectedSnapshot != morphRecord.toSlot)
        morphRecord = {};

    publish (slotMask);

    // Runs after publish, so the callback already finds the new values in the atomics.
    if (callEditCallback)
        runEditCallback();

    sendChangeMessage();
}

void PatchDocument::runEditCallback()
{
    callIfSet (editCallback);
}

void PatchDocument::deliverEngineUpdate()
{
    auto morph = std::move (pendingMorph);
    // Moving from an optional leaves it holding a value, so it is reset explicitly. Doing this
    // before the call means one recall's morph is delivered once.
    pendingMorph.reset();
    callIfSet (engineCallback, live.patch, morph);
}

void PatchDocument::publish (std::uint64_t slotMask)
{
    usedSlotMask = slotMask;
    publishedSelectedSnapshot = live.selectedSnapshot;
    // While an engine update is held back, the published version stays at the one the engine last
    // received.
    if (!engineUpdatePending)
        publishedVersion = version.load();
    // Raised last, so a thread that sees the new count also sees the values stored above.
    ++changeCount;
}

void PatchDocument::assignInstanceTokens()
{
    const juce::ScopedLock sl (lock);
    for (auto& module : live.patch.modules)
    {
        // Zero means no token yet. Existing tokens are kept, so references to those modules stay
        // valid.
        if (module.instanceToken != 0)
            continue;

        module.instanceToken = ++tokenCounter;
        // A new token under a known id means a different module instance, so the old steps must
        // not be compared with its own.
        if (!sequenceStepParameters (module.kind).empty())
            sequenceRecords.erase (module.id);
    }
}
} // namespace tessivane
