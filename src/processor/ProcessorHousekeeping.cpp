#include "processor/TessivaneAudioProcessor.h"

#include "engine/CompiledGraph.h"
#include "processor/MessageThreadRest.h"

#include <cmath>

void TessivaneAudioProcessor::tickHousekeepingFromEditor()
{
    if (const auto time = juce::Time::getMillisecondCounterHiRes(); housekeepingDue (time))
    {
        housekeepingFromEditor = true;
        runHousekeeping();
        housekeepingFromEditor = false;
        ++editorHousekeepingRuns;
        if (lastTickFoundWork)
            housekeepingWatch.keepBusy (time);
    }
    // Every restart of a running timer wakes the framework's timer thread, so the fallback is pushed
    // back only once it is nearer than two of the editor's ticks.
    const auto now = juce::Time::getMillisecondCounter();
    if (getTimerInterval (housekeepingTimer) != housekeepingFallbackMs ||
        now - fallbackRestartMs + 2 * housekeepingIntervalMs >= (juce::uint32)housekeepingFallbackMs)
    {
        fallbackRestartMs = now;
        startTimer (housekeepingTimer, housekeepingFallbackMs);
    }
}

bool TessivaneAudioProcessor::housekeepingDue (double time)
{
    HousekeepingWords words;
    words.documentChanges = document.changeCount.load();
    words.documentGeneration = document.generation.load();
    words.keyboardEpoch = keyboardEpoch.load();
    words.moduleResults = previewState.randomSequence.load (std::memory_order_acquire);
    words.outputBuses = engine.outputBusMaskValue();
    // Modules come and go with the document's changes only.
    if (const std::pair seenAt{words.documentChanges, words.documentGeneration}; seenAt != hostedPluginsSeenAt)
    {
        hostedPluginsSeenAt = seenAt;
        holdsHostedPlugins = document.holdsHostedPlugins();
    }
    return housekeepingWatch.due (words, time, housekeepingFlagsRaised());
}

bool TessivaneAudioProcessor::housekeepingFlagsRaised() const noexcept
{
    // Hosted plug-ins load, capture their state and report their latency in their own time.
    return holdsHostedPlugins || macroValuesPending.load() || caughtFailureCount.load() != 0 ||
           hostUpdatePending.load() || engine.isMpeChangedByEngine() || recallMailbox.hasNews() ||
           hostNotesToKeyboard.numWaiting() > 0 || midiControl.arrivalWaiting() || engine.pendingGraph() != nullptr ||
           engine.hasRetiredGraphs();
}

void TessivaneAudioProcessor::runHousekeeping()
{
    logCaughtFailures();
    // Without an editor the plug-in's message thread would otherwise look for messages every
    // millisecond; the tick sets it resting again whenever the thread was restarted.
    if (isPluginWrapper())
        tessivane::restMessageThreadBetweenMessages();
    bool foundWork = false;
    try
    {
        noteStateChanges();
        midiControl.wakeOnArrival();
        // Host values of macro parameters may arrive on the audio thread, which only raises the flag.
        // An editor's tick takes them at once and has the document's listeners follow before the
        // tick returns, so that the frame that paints them is the one this tick starts: the values of
        // one tick cost the editor one frame.
        if (macroValuesPending.exchange (false))
        {
            foundWork = true;
            if (housekeepingFromEditor)
            {
                cancelPendingUpdate();
                handleAsyncUpdate();
                document.dispatchPendingMessages();
            }
            else
                triggerAsyncUpdate();
        }
        showHostNotesOnKeyboard();
        foundWork = recallRequestedSnapshot() || foundWork;
        syncModuleResults();

        // Graphs the audio thread gave back are destroyed here, unless a build holds the engine lock (a
        // later tick collects them).
        tessivane::GraphEngine::ReleasedRuntimes collected;
        {
            std::unique_lock engineLock (engine.lock(), std::try_to_lock);
            if (engineLock.owns_lock())
                engine.collectRetired (collected);
        }
        foundWork = foundWork || !collected.empty();
        tessivane::releaseRuntimes (std::move (collected));

        rebuildForOutputBuses();
        // A hosted plug-in that loaded or changed its latency gets the compensation it needs.
        engine.loadPendingHostedPlugins (false);
        reportLatencyToHost();
    }
    catch (...)
    {
        // The next tick tries again.
        foundWork = true;
    }
    paceTimers (foundWork);
}

void TessivaneAudioProcessor::paceTimers (bool foundWork)
{
    // An instance in a plug-in host without an editor ticks slowly while nothing happens; an editor, or
    // anything the audio thread, the host or the document leaves, brings the usual intervals back.
    const bool restAllowed =
        isPluginWrapper() && !previewState.editorAttached.load() && housekeepingListeners.isEmpty();
    const auto changes = document.changeCount.load();
    foundWork = foundWork || changes != changeCountAtLastTick || hostUpdatePending.load();
    changeCountAtLastTick = changes;
    lastTickFoundWork = foundWork;
    const int interval = housekeepingCadence.next (foundWork, restAllowed);
    if (housekeepingFromEditor)
        return;
    if (interval != getTimerInterval (housekeepingTimer))
        startTimer (housekeepingTimer, interval);
}

void TessivaneAudioProcessor::noteStateChanges()
{
    // Both flags are taken every tick, so one change is reported once.
    const bool pluginsChanged = document.takeHostedPluginStateChanges();
    const bool zonesChanged = engine.takeMpeChangedByEngine();
    if (pluginsChanged || zonesChanged)
    {
        hostUpdatePending.store (true);
        triggerAsyncUpdate();
    }
}

void TessivaneAudioProcessor::rebuildForOutputBuses()
{
    tessivane::GraphEngine::ReleasedRuntimes collected;
    {
        const std::lock_guard engineLock (engine.lock());
        const auto* graph = engine.latestGraph();
        const auto& stored = engine.storedPatch();
        // The latency plan and the Multi Out routing depend on which output buses have channels.
        if (graph != nullptr && stored && graph->outputBusMask != engine.outputBusMaskValue())
        {
            const auto patch = *stored;
            engine.build (collected, patch, false, std::nullopt);
        }
    }
    tessivane::releaseRuntimes (std::move (collected));
}

bool TessivaneAudioProcessor::recallRequestedSnapshot()
{
    const auto request = recallMailbox.take();
    if (!request)
        return false;
    if (request->slot < 0 || request->slot > 63 || isNonRealtime() || isSuspended())
        return true;
    // A request made against another version of the document (an undo, a restore, another recall since)
    // is dropped, and so is one for the slot that is already selected.
    if (request->generation != document.publishedVersion.load() ||
        request->slot == document.publishedSelectedSnapshot.load())
        return true;
    recallSnapshotFromAudioThread (
        request->slot, request->generation,
        tessivane::SnapshotSwitchSource{request->moduleId, request->token, request->requestKind != 0});
    return true;
}

void TessivaneAudioProcessor::setStandaloneTempo (double bpm)
{
    if (!std::isfinite (bpm))
        return;
    standaloneTempo.store (std::clamp (bpm, 20.0, 300.0));
    // One save per burst of changes, 500 ms after the last.
    if (productEdition == tessivane::Edition::standalone)
        startTimer (tempoSaveTimer, 500);
}
