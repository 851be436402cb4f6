#include "editor/TessivanePluginWindow.h"

#include "presets/library/PresetSaveRules.h"
#include "presets/library/PresetWriting.h"
#include "processor/TessivaneAudioProcessor.h"
#include "settings/ProductFolders.h"

// The preset box in the top bar, the preset browser over the window and the save form.

void TessivanePluginWindow::initPresetBox()
{
    presetSelector.setName ("presetBox");
    presetSelector.setMenuLookAndFeel (processor.getEditorLookAndFeel());
    presetSelector.setCurrentPreset (processor.getCurrentPresetName(), false, false);

    presetBrowser.stopScan();
    presetBrowser.setRootFolder (ProductFolders (processor.edition()).getPresetsFolder().getFullPathName());
    // The standalone keeps its saved groups in its presets folder: they are never a bank.
    presetBrowser.excludedFolderNames = {tessivane::presets::savedGroupsFolderName};
    presetBrowser.bindPresetBox (
        presetSelector, [this] { return processor.getCurrentPresetName(); },
        [this] { loadPresetFile (presetBrowser.getCurrentPresetPath()); });
    presetBrowser.stepAcrossCategories = true;
    presetBrowser.pendingSteps.clearQuick();
    presetSelector.onClick = [this] { showPresetBrowser(); };
}

void TessivanePluginWindow::showPresetBrowser()
{
    // The browser opens on the preset the processor holds now, not the one it polled last.
    presetBrowser.refreshCurrentPreset();
    presetBrowser.showOver (getLocalBounds());
}

void TessivanePluginWindow::openPresetSaveWindow()
{
    const auto current = processor.getCurrentPresetName();
    const bool isFile = current.startsWithChar ('/');
    presetSaveWindow.open (presetsFolder(), {tessivane::presets::savedGroupsFolderName},
                           isFile ? juce::File (current) : juce::File(),
                           [this] (const velmor::PresetSaveWindow::SaveDetails& details) { return savePreset (details); });
}

juce::Result TessivanePluginWindow::savePreset (const velmor::PresetSaveWindow::SaveDetails& details)
{
    namespace presets = tessivane::presets;
    if (const auto reserved = presets::checkPresetSaveFolders (details.bank, details.category); reserved.failed())
        return reserved;

    // What the audio thread and the host left behind belongs in the saved patch.
    processor.flushEngineStateToDocument();
    auto& document = processor.getDocument();
    if (const auto written = presets::writePresetFile (document.currentState(), details.file,
                                                       {details.rating, details.tags, details.author});
        written.failed())
        return written;

    auto path = details.file.getFullPathName();
    processor.swapCurrentPresetName (path);
    presetBrowser.setCurrentPreset (details.file.getFullPathName());
    lastSeenRevision = document.changeCount.load();
    processor.markPatchSaved();
    presetSelector.setModifiedMarker (false);
    presetSelector.setCurrentPreset (processor.getCurrentPresetName(), false, false);
    presetBrowser.requestRescan();
    return juce::Result::ok();
}
