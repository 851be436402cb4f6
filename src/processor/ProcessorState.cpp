#include "processor/TessivaneAudioProcessor.h"

#include "engine/MpeSettings.h"
#include "patchfile/PatchXml.h"
#include "patchfile/SafeXml.h"
#include "patchfile/XmlValues.h"

namespace
{
// The editor's panel flags in the state, bit by bit, with their defaults on restore.
struct UiFlag
{
    const char* name;
    int bit;
    bool byDefault;
};
constexpr UiFlag uiFlagAttributes[] = {
    {"ModuleBrowserVisible", 0, true}, {"SavedGroupsSelected", 1, false}, {"KeyboardVisible", 2, false},
    {"MacroPanelVisible", 3, false},   {"RadarEnabled", 4, true},         {"SnapshotsSelected", 5, false},
};
} // namespace

void TessivaneAudioProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    try
    {
        midiControl.flush();
        applyPendingMacroValues();
        syncModuleResults();

        tessivane::DocumentState state;
        juce::String preset;
        {
            const std::lock_guard lock (processorLock);
            state = document.currentState();
            preset = presetName;
        }
        auto root = tessivane::writePatchXml (state, juce::File());
        if (root == nullptr)
            return;

        root->setAttribute ("Preset", preset);
        root->setAttribute ("PresetModified", patchModified.load() ? 1 : 0);
        // The stored "Bypass" keeps the state's own meaning, 1 while the patch is heard, which every
        // state saved so far holds: it is the switch's value turned round.
        root->setAttribute ("Bypass", 1.0 - (double)bypassParameter->getValue());
        root->setAttribute ("CablesLocked", cablesLocked.load() ? 1 : 0);
        root->setAttribute ("SignalFlowEnabled", signalFlowEnabled.load() ? 1 : 0);
        const auto flags = uiFlags.load();
        for (const auto& flag : uiFlagAttributes)
            root->setAttribute (flag.name, (flags >> flag.bit) & 1);
        root->setAttribute ("SidechainFromMain", sidechainFromMain.load() ? 1 : 0);
        const auto mpe = tessivane::unpackMpeSettings (engine.mpeSettingsWordValue());
        root->setAttribute ("MpeEnabled", mpe.enabled ? 1 : 0);
        root->setAttribute ("MpeLowerMembers", mpe.lowerMembers);
        root->setAttribute ("MpeUpperMembers", mpe.upperMembers);
        root->setAttribute ("MpeLowerNoteBend", mpe.lowerNoteBend);
        root->setAttribute ("MpeLowerManagerBend", mpe.lowerManagerBend);
        root->setAttribute ("MpeUpperNoteBend", mpe.upperNoteBend);
        root->setAttribute ("MpeUpperManagerBend", mpe.upperManagerBend);
        root->setAttribute ("MtsEspLocked", document.mtsEspLocked.load() ? 1 : 0);
        // Saved before an editor ever opened (a session made without one): the view is still the
        // document's first one, whose corner the toolbox covers, and the first editor of the restored
        // instance fits the patch as this one's would have.
        root->setAttribute ("FitViewOnFirstOpen", fitViewOnFirstOpen.load() ? 1 : 0);
        copyXmlToBinary (*root, destination);
    }
    catch (...)
    {
        destination.reset();
    }
}

void TessivaneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    try
    {
        // A host hands on no bytes for a state it stored but could not decode: the LV2 edition's text
        // that is not the framework's encoding of a block (plain text, say) arrives so. It is refused
        // aloud like any other unreadable state.
        if (data == nullptr || sizeInBytes <= 0)
        {
            noteRestoreFailure ("The saved data is not a readable patch.");
            return;
        }
        // Only the framework's binary form is a plug-in state: text or anything else a host hands back
        // is refused before it is read.
        const auto xml = tessivane::parseUntrustedPluginState (data, (std::size_t)sizeInBytes);
        if (xml.element == nullptr)
        {
            noteRestoreFailure ("The saved data is not a readable patch.");
            return;
        }
        const auto& root = *xml.element;

        tessivane::DocumentState state;
        state.zoom = 1.0f;
        if (const auto message = tessivane::readPatchXml (root, state, true, juce::File()); message.isNotEmpty())
        {
            noteRestoreFailure (message);
            return;
        }

        const std::lock_guard lock (processorLock);
        midiControl.reset();
        sidechainFromMain.store (root.getBoolAttribute ("SidechainFromMain", false));

        // Numbers beyond the int range stop at its ends (the framework's reader wraps them round), then
        // each is clamped to its range.
        tessivane::MpeSettings mpe;
        mpe.enabled = tessivane::readBoolean (root, "MpeEnabled", false);
        mpe.lowerMembers = tessivane::readInteger (root, "MpeLowerMembers", 15);
        mpe.upperMembers = tessivane::readInteger (root, "MpeUpperMembers", 0);
        mpe.lowerNoteBend = tessivane::readInteger (root, "MpeLowerNoteBend", 48);
        mpe.lowerManagerBend = tessivane::readInteger (root, "MpeLowerManagerBend", 2);
        mpe.upperNoteBend = tessivane::readInteger (root, "MpeUpperNoteBend", 48);
        mpe.upperManagerBend = tessivane::readInteger (root, "MpeUpperManagerBend", 2);
        engine.storeMpeSettingsWord (tessivane::packMpeSettings (tessivane::clampMpeSettings (mpe)));
        engine.clearMpeChangedByEngine();
        document.mtsEspLocked.store (root.getBoolAttribute ("MtsEspLocked", false));

        cancelPendingUpdate();
        hostUpdatePending.store (false);
        for (auto* parameter : macroParameters)
            parameter->discardPendingValue();
        fitViewOnFirstOpen.store (root.getBoolAttribute ("FitViewOnFirstOpen", false));

        cablesLocked.store (root.getBoolAttribute ("CablesLocked", false));
        signalFlowEnabled.store (root.getBoolAttribute ("SignalFlowEnabled", false));
        std::int32_t flags = 0;
        for (const auto& flag : uiFlagAttributes)
        {
            const bool byDefault = flag.bit == 2 ? keyboardVisibleByDefault : flag.byDefault;
            if (root.getBoolAttribute (flag.name, byDefault))
                flags |= 1 << flag.bit;
        }
        uiFlags.store (flags);
        presetName = root.getStringAttribute ("Preset", "(Init)");
        // The restored history is empty, so the difference from the preset is remembered apart.
        const bool modified = root.getBoolAttribute ("PresetModified", false);
        modifiedWhenHistoryBegan.store (modified);
        patchModified.store (modified);
        restoreFailure.clear();
        restoreFailurePending.store (false);

        document.restore (std::move (state), true, tessivane::PatchDocument::RestoreWiring::rebuildBaseline);
        bypassParameter->setValue (1.0f - tessivane::narrowToFloat (tessivane::readNumber (root, "Bypass", 1.0)));
        refreshMacroParameters();
    }
    catch (...)
    {
        // A state that cannot be applied leaves the instance as it was as far as it got.
        noteRestoreFailure ("The saved state could not be applied.");
    }
}

void TessivaneAudioProcessor::noteRestoreFailure (const juce::String& reason)
{
    // The host keeps the instance with what it had: the user learns why when the editor opens.
    const auto message = "The project's Tessivane state could not be restored. " + reason;
    juce::Logger::writeToLog (message);
    const std::lock_guard lock (processorLock);
    restoreFailure = message;
    restoreFailurePending.store (true);
}

juce::String TessivaneAudioProcessor::takeRestoreFailure()
{
    const std::lock_guard lock (processorLock);
    restoreFailurePending.store (false);
    return std::exchange (restoreFailure, {});
}
