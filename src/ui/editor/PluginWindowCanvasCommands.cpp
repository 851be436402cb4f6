// The commands the canvas hands to the window (MIDI learn, the macros and snapshots column, the cable
// lock, MPE, the host's macro parameters, saved groups and the toolbar's zoom drag) and the questions
// it puts to the user through the window.

#include "processor/TessivaneAudioProcessor.h"
#include "ui/editor/TessivanePluginWindow.h"
#include "ui/velmor/Dialogs.h"

using Flag = TessivaneAudioProcessor::UiFlag;

void TessivanePluginWindow::onStartMidiLearn (int moduleId, int parameterIndex)
{
    processor.getMidiControl().beginLearn (moduleId, parameterIndex);
}

void TessivanePluginWindow::onCancelMidiLearn()
{
    processor.getMidiControl().cancelLearn();
}

bool TessivanePluginWindow::isMidiLearnTarget (int moduleId, int parameterIndex)
{
    return processor.getMidiControl().isLearning (moduleId, parameterIndex);
}

// The macro column on its macro page (a saved group brought macros, or the canvas asks).
void TessivanePluginWindow::onShowMacros()
{
    if (processor.isUiFlagSet (Flag::sidePanelShown) && !processor.isUiFlagSet (Flag::snapshotsTabChosen))
        return;
    processor.setUiFlag (Flag::snapshotsTabChosen, false);
    processor.setUiFlag (Flag::sidePanelShown, true);
    resized();
    repaint();
}

bool TessivanePluginWindow::canShowSnapshots()
{
    return true;
}

void TessivanePluginWindow::onShowSnapshots()
{
    if (!processor.isUiFlagSet (Flag::sidePanelShown))
    {
        processor.setUiFlag (Flag::snapshotsTabChosen, true);
        processor.setUiFlag (Flag::sidePanelShown, true);
        resized();
        repaint();
    }
    else
        chooseSidePanelTab (true);
}

void TessivanePluginWindow::onSnapshotRecall (int slot, std::uint64_t revision, tessivane::SnapshotSwitchSource source)
{
    processor.recallSnapshotFromAudioThread (slot, revision, source);
}

void TessivanePluginWindow::onMacroMappingChanged()
{
    processor.refreshMacroParameters();
}

void TessivanePluginWindow::onUnlockCables()
{
    processor.setCablesLocked (false);
    updateCableLockButton (true);
}

bool TessivanePluginWindow::isMpeEnabled()
{
    return processor.getMpeSettings().enabled;
}

void TessivanePluginWindow::onEnableMpe()
{
    auto settings = processor.getMpeSettings();
    settings.enabled = true;
    processor.setMpeSettings (settings);
}

bool TessivanePluginWindow::canSaveGroups()
{
    return true;
}

void TessivanePluginWindow::onSaveGroup (tessivane::Patch group, juce::String name)
{
    moduleBrowser.saveGroup (std::move (group), name);
}

void TessivanePluginWindow::onSavedGroupInserted (juce::String report)
{
    moduleBrowser.setStatusText (report);
}

// Plug-in editors on the canvas stay frozen while the readout's zoom drag lasts.
bool TessivanePluginWindow::isToolbarZoomDragActive()
{
    return zoomReadout.isDragging();
}

bool TessivanePluginWindow::onAskAutoPatchOnRemove (std::function<void (bool)> decide)
{
    confirmAutoPatchRemoval (std::move (decide));
    return true;
}

bool TessivanePluginWindow::onChooseFeedbackHandling (
    std::function<void (std::optional<tessivane::FeedbackDelayPlacement>)> decide)
{
    confirmFeedbackConnection (std::move (decide));
    return true;
}

void TessivanePluginWindow::showSavedGroupWarning (juce::Component& owner, const juce::String& title,
                                                   const juce::String& message, std::function<void()> action)
{
    velmor::Dialogs::message (owner, title, message, std::move (action));
}

void TessivanePluginWindow::askSavedGroupQuestion (juce::Component& owner, const juce::String& title,
                                                   const juce::String& message, std::function<void()> action)
{
    velmor::Dialogs::confirm (owner, title, message, std::move (action));
}
