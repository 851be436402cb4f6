#include "processor/TessivaneAudioProcessor.h"

void TessivaneAudioProcessor::recallSnapshotFromAudioThread (int slot, std::uint64_t expectedGeneration,
                                                             std::optional<tessivane::SnapshotSwitchSource> source)
{
    const std::lock_guard lock (processorLock);
    if (expectedGeneration != document.version.load())
        return;

    // The document takes in everything the audio thread and the host left, so the recall starts from
    // the values the user hears; the engine receives one update at the end of the batch.
    midiControl.flush();
    {
        const juce::ScopedLock documentLock (document.getLock());
        const tessivane::ScopedUpdateBatch batch (document);
        applyPendingMacroValues();
        syncModuleResults();
        document.recallSnapshot (slot, expectedGeneration, std::move (source));
    }
    refreshMacroParameters();
}

bool TessivaneAudioProcessor::readModuleResults (ModuleResults& results) const noexcept
{
    return tessivane::readUnderSequence (previewState.randomSequence, previewState.randomValues, results, 2);
}

void TessivaneAudioProcessor::syncModuleResults()
{
    // Large for the stack of a host's thread: it lives on the heap for the call.
    auto results = std::make_unique<ModuleResults>();
    if (!readModuleResults (*results))
        return;
    for (const auto& record : *results)
        if (record.moduleId > 0 && record.changeCounter != 0)
            document.syncSequencerState (record.moduleId, {record.revision, record.changeCounter, record.values});
}
