/*
 * Carries macro values between the host's parameters and the document, and passes document changes
 * on to the host. handleAsyncUpdate applies the values waiting in the parameters before it
 * refreshes the parameters from the document, so a refresh does not publish values older than the
 * host's own. Both steps take processorLock, which some callers already hold, so it has to be
 * recursive.
 */
#include "processor/TessivaneAudioProcessor.h"

void TessivaneAudioProcessor::applyPendingMacroValues()
{
    const std::lock_guard lock (processorLock);
    const juce::ScopedLock documentLock (document.getLock());
    const tessivane::ScopedUpdateBatch batch (document);
    for (int slot = 0; slot < macroCount; ++slot)
    {
        const auto value = macroParameters[(size_t)slot]->takePendingValue();
        // The negated comparison drops NaN as well as negative values, since NaN fails every
        // comparison; 0.0 passes.
        if (!value || !(*value >= 0.0f))
            continue;
        // Host automation makes no undo entries.
        const bool wasSuppressed = document.isHistorySuppressed();
        document.setHistorySuppressed (true);
        document.setMacro (slot, *value);
        document.setHistorySuppressed (wasSuppressed);
    }
}

void TessivaneAudioProcessor::refreshMacroParameters()
{
    const std::lock_guard lock (processorLock);
    const auto state = document.currentState();
    bool displayChanged = false;
    for (int slot = 0; slot < macroCount; ++slot)
    {
        auto& parameter = *macroParameters[(size_t)slot];
        displayChanged |= parameter.setDisplay (tessivane::macroDisplayFor (state.patch, slot));
        const auto& macro = state.patch.macros[(size_t)slot];
        // A macro without targets is published as 0, whatever value it still stores.
        const float value = macro.targets.empty() ? 0.0f : macro.value;
        if (parameter.publishDocumentValue (value))
            parameter.sendValueChangedMessageToListeners (value);
    }
    if (displayChanged)
        updateHostDisplay (ChangeDetails().withParameterInfoChanged (true));
}

void TessivaneAudioProcessor::handleAsyncUpdate()
{
    try
    {
        applyPendingMacroValues();
        refreshMacroParameters();
        // The exchange clears the request as it reads it, so several edits before this callback
        // reach the host as one notification.
        if (hostUpdatePending.exchange (false))
            updateHostDisplay (ChangeDetails().withProgramChanged (true).withNonParameterStateChanged (true));
    }
    catch (...)
    {
    }
}

void TessivaneAudioProcessor::saveStandaloneTempo()
{
    productFolders.loadProductSettings();
    productFolders.setDoubleSetting ("StandaloneBPM", std::max (standaloneTempo.load(), 0.0), true);
}
