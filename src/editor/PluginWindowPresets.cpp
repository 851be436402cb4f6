#include "editor/TessivanePluginWindow.h"

#include "processor/TessivaneAudioProcessor.h"
#include "settings/ProductFolders.h"

// The preset box in the top bar and the preset browser over the window.

void TessivanePluginWindow::initPresetBox()
{
    presetSelector.setName ("presetBox");
    presetSelector.setMenuLookAndFeel (processor.getEditorLookAndFeel());
    presetSelector.setCurrentPreset (processor.getCurrentPresetName(), false, false);

    presetBrowser.stopScan();
    presetBrowser.setRootFolder (ProductFolders (processor.edition()).getPresetsFolder().getFullPathName());
    presetBrowser.bindPresetBox (
        presetSelector, [this] { return processor.getCurrentPresetName(); },
        [this] { loadPresetFile (presetBrowser.getCurrentPresetPath()); });
    presetBrowser.stepAcrossCategories = true;
    presetBrowser.pendingSteps.clearQuick();
    presetSelector.onClick = [this] { showPresetBrowser(); };
}

void TessivanePluginWindow::showPresetBrowser()
{
    presetBrowser.showOver (getLocalBounds());
}
