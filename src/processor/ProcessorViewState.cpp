/*
 * Switches the view flags, replaces whole patches, and records whether the patch differs from its
 * preset. Setters that find a real change go through markStateChanged, which leads to
 * handleAsyncUpdate and the host. installPreset and installState hold processorLock around
 * replaceDocumentState and set the modified marks afterwards. Those marks,
 * modifiedWhenHistoryBegan and patchModified, are written as a pair.
 */
#include "processor/TessivaneAudioProcessor.h"

bool TessivaneAudioProcessor::setUiFlag (UiFlag flag, bool on)
{
    // The atomic operation alters one bit, keeps the others and returns the old flags. With flags
    // 5, switching on flag 4 finds it set and reports no change; switching it off leaves 1 and
    // reports one.
    const auto before =
        (std::uint32_t) (on ? uiFlags.fetch_or ((std::int32_t)flag) : uiFlags.fetch_and (~(std::int32_t)flag));
    const bool changed = ((before & flag) != 0) != on;
    if (changed)
        markStateChanged();
    return changed;
}

bool TessivaneAudioProcessor::setCablesLocked (bool locked)
{
    const bool changed = cablesLocked.exchange (locked) != locked;
    if (changed)
        markStateChanged();
    return changed;
}

bool TessivaneAudioProcessor::setSignalFlowEnabled (bool enabled)
{
    const bool changed = signalFlowEnabled.exchange (enabled) != enabled;
    if (changed)
        markStateChanged();
    return changed;
}

void TessivaneAudioProcessor::markStateChanged()
{
    // Raised before the trigger, so the callback finds the request waiting.
    hostUpdatePending.store (true);
    triggerAsyncUpdate();
}

void TessivaneAudioProcessor::storeHostedWindowSize (int width, int height)
{
    hostedWindowSize = {width, height};
    productFolders.loadProductSettings();
    productFolders.setIntSetting ("HostedWindowWidth", width, false);
    productFolders.setIntSetting ("HostedWindowHeight", height, false);
    productFolders.saveProductSettings();
}

void TessivaneAudioProcessor::installPreset (tessivane::DocumentState state, const juce::String& path)
{
    const std::lock_guard lock (processorLock);
    presetName = path;
    replaceDocumentState (std::move (state));
    markPatchSaved();
    // Must follow replaceDocumentState, which clears this flag. A path ending in "(Init).ovp" sets
    // it, "Bass.ovp" does not.
    fitViewOnFirstOpen.store (juce::File (path).getFileNameWithoutExtension() == "(Init)");
}

void TessivaneAudioProcessor::installState (tessivane::DocumentState state)
{
    const std::lock_guard lock (processorLock);
    replaceDocumentState (std::move (state));
    modifiedWhenHistoryBegan.store (true);
    patchModified.store (true);
}

void TessivaneAudioProcessor::markPatchSaved() noexcept
{
    modifiedWhenHistoryBegan.store (false);
    patchModified.store (false);
}

void TessivaneAudioProcessor::markPatchChangedOutsideHistory() noexcept
{
    modifiedWhenHistoryBegan.store (true);
    patchModified.store (true);
}

void TessivaneAudioProcessor::replaceDocumentState (tessivane::DocumentState state)
{
    // The state brings its own view: a fit still pending for the patch it replaces no longer applies.
    fitViewOnFirstOpen.store (false);
    // Values still waiting belong to the old patch; left in place, the next
    // applyPendingMacroValues would write them into the new one.
    for (auto* parameter : macroParameters)
        parameter->discardPendingValue();
    midiControl.reset();
    document.restore (std::move (state), true, tessivane::PatchDocument::RestoreWiring::rebuildBaseline);
    refreshMacroParameters();
    markStateChanged();
}
