// The window's pace (TessivanePluginWindow.h): its refresh on the processor's housekeeping tick and
// the display's refresh, and its rest while the editor is off the screen.

#include "ui/editor/TessivanePluginWindow.h"

#include "processor/TessivaneAudioProcessor.h"
#include "ui/editor/DesktopPointerPoll.h"
#include "ui/editor/HiddenDisplayRefresh.h"
#include "ui/velmor/SettingsSidePanel.h"

using namespace tessivane::editor::pluginWindow;

namespace
{
// The bypass switch shows the patch bypassed by its own "Bypass" or, while blocks arrive, by the host (an
// LV2 host's enable switch, which the processor hears as host-bypassed blocks and publishes as a bypass
// level of 0).
bool bypassShown (TessivaneAudioProcessor& processor)
{
    const auto& preview = processor.getPreviewState();
    return processor.getBypassParameter().getValue() > 0.5f ||
           (preview.audioRunning.load (std::memory_order_relaxed) &&
            preview.bypassLevel.load (std::memory_order_relaxed) < 0.5f);
}
} // namespace

bool TessivanePluginWindow::restsOffScreen (double nowMs)
{
    if (resting)
        return true;
    if (getPeer() == nullptr || showingCheck.isShowing (*this, nowMs))
        return false;
    restOffScreen();
    return true;
}

void TessivanePluginWindow::restOffScreen()
{
    if (resting)
        return;
    resting = true;
    // A hidden window paints nothing, whatever asks it to repaint; its focus goes to the editor.
    setVisible (false);
    processor.removeHousekeepingListener (*this);
    // The processor keeps the pace of an instance without an editor meanwhile: the host's thread is
    // woken no more often than with the editor never opened.
    processor.getPreviewState().editorAttached.store (false);
    canvas.restOffScreen (true);
    snapshotPanel.restOffScreen (true);
    presetBrowser.restOffScreen (true);
    tessivane::editor::DesktopPointerPoll::editorHidden();
    tessivane::editor::HiddenDisplayRefresh::editorHidden (*this);
    startTimer (returnWatchTimer, returnWatchIntervalMs);
    // The display's refresh may be what called: it is let go once that call has returned.
    juce::Component::SafePointer<TessivanePluginWindow> safe (this);
    juce::MessageManager::callAsync (
        [safe]
        {
            if (safe != nullptr && safe->resting)
                safe->displayRefresh.reset();
        });
}

void TessivanePluginWindow::returnOnScreen()
{
    const auto* editorComponent = getParentComponent();
    if (!resting || editorComponent == nullptr || !tessivane::ShowingCheck::showsNow (*editorComponent))
        return;
    resting = false;
    stopTimer (returnWatchTimer);
    showingCheck = {};
    const bool focusWasLeftHere = editorComponent->hasKeyboardFocus (false);
    setVisible (true);
    if (!displayRefresh.has_value())
        displayRefresh.emplace (this, [this] { displayRefreshed(); });
    processor.getPreviewState().editorAttached.store (true);
    processor.addHousekeepingListener (*this);
    canvas.restOffScreen (false);
    snapshotPanel.restOffScreen (false);
    presetBrowser.restOffScreen (false);
    tessivane::editor::DesktopPointerPoll::editorShown();
    tessivane::editor::HiddenDisplayRefresh::editorShown (*this);
    if (focusWasLeftHere)
        canvas.grabKeyboardFocus();
    repaint();
}

void TessivanePluginWindow::housekeepingTicked()
{
    // The processor's own timer ticks the window where the display's refresh does not reach it.
    if (restsOffScreen (juce::Time::getMillisecondCounterHiRes()))
        return;
    canvas.sharedPaceTicked();
    // A change runs the refresh at once; the settling second after it keeps the refresh's own, longer
    // interval: every tick that reaches it within half a tick.
    if (pace.refreshDue (refreshWords(), juce::Time::getMillisecondCounter(), refreshPending(),
                         (std::uint32_t)TessivaneAudioProcessor::housekeepingIntervalMs / 2,
                         (std::uint32_t)processor.getEditorTimerInterval()))
        runRefresh();
}

TessivanePluginWindow::RefreshWords TessivanePluginWindow::refreshWords() const
{
    const auto& preview = processor.getPreviewState();
    RefreshWords words;
    words.bypass = bypassShown (processor) ? 1.0f : 0.0f;
    words.modWheel = preview.modWheel.load (std::memory_order_relaxed);
    words.pitchWheel = preview.pitchWheel.load (std::memory_order_relaxed);
    words.standaloneTempo = processor.getStandaloneTempo();
    words.documentChanges = processor.getDocument().changeCount.load();
    words.unreadNews = processor.getNews().unreadCount.load();
    // The mouse buttons are among them: a wheel let go syncs to the value the engine plays.
    words.modifiers = juce::ModifierKeys::currentModifiers.getRawFlags();
    words.pointerTool = canvas.effectivePointerTool();
    words.focused = juce::Component::getCurrentlyFocusedComponent();
    return words;
}

bool TessivanePluginWindow::refreshPending() const
{
    return pace.starting() || (patchLabelStyle == 0 && !patchLabelPromptShown) || processor.hasRestoreFailure() ||
           settingsSidePanel != nullptr || canvas.selectionToolHeld() ||
           juce::ModifierKeys::currentModifiers.isCommandDown();
}

void TessivanePluginWindow::displayRefreshed()
{
    // Refreshes come every 7 to 17 ms: the tick runs at the first one that is at most 5 ms early, every
    // 30 ms at 100 Hz, 32 ms at 60 Hz.
    const auto now = juce::Time::getMillisecondCounterHiRes();
    if (restsOffScreen (now))
        return;
    if (!pace.displayTickDue (now, (double)TessivaneAudioProcessor::housekeepingIntervalMs))
        return;
    processor.tickHousekeepingFromEditor();
    // The processor calls its listeners back only from its own timer: the window that ran the tick
    // follows it itself.
    housekeepingTicked();
    pace.frameEnded (juce::Time::getMillisecondCounterHiRes());
}

void TessivanePluginWindow::paintOverChildren (juce::Graphics&)
{
    pace.frameEnded (juce::Time::getMillisecondCounterHiRes());
}

void TessivanePluginWindow::timerCallback (int timerId)
{
    if (timerId == returnWatchTimer)
    {
        tessivane::editor::DesktopPointerPoll::keepStopped();
        returnOnScreen();
    }
    if (timerId == refreshTimer)
        runRefresh();
}

void TessivanePluginWindow::runRefresh()
{
    pace.refreshStarts();
    updateCanvasCursor (modifiersForTimer());
    topBar.refresh (bypassShown (processor));
    performanceBar.syncWheels();
    // A host state that could not be restored is told once, over the window, before any question.
    if (showingCheck.isShowing (*this, juce::Time::getMillisecondCounterHiRes()))
        showErrorBox (processor.takeRestoreFailure());
    maybeShowPatchLabelPrompt();
    // An open settings panel shows "Clear MIDI Learn" exactly while a learn waits.
    if (auto* panel = dynamic_cast<velmor::SettingsSidePanel*> (settingsSidePanel.get());
        panel != nullptr && isMidiLearnPending() != clearMidiLearnOffered)
    {
        const auto scroll = panel->getViewport().getViewPositionY();
        panel->rebuild (panel->focusedRowName());
        panel->getViewport().setViewPosition (0, scroll);
    }
}
