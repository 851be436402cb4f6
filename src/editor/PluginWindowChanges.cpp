/*
 * Keeps the window's controls in step with the processor and its document. Change messages refresh
 * what depends on the document or the shared view settings, while housekeeping ticks poll values
 * that send no message here, such as wheels, bypass and modifier keys. Ticks are thinned out by a
 * watch over a small set of values, and display-driven ticks also by a frame budget. Loading a
 * preset installs a new document state and then brings the preset controls and the last seen
 * revision into line with it.
 */
#include "editor/TessivanePluginWindow.h"

#include "canvas/render/ZoomCursor.h"
#include "editor/CableSettings.h"
#include "editor/WindowStatus.h"
#include "model/SequenceTransport.h"
#include "processor/TessivaneAudioProcessor.h"
#include "velmor/Dialogs.h"
#include "velmor/SettingsSidePanel.h"

using Flag = TessivaneAudioProcessor::UiFlag;

namespace
{
// The bypass switch shows the patch bypassed by its own "Bypass" or, while blocks arrive, by the host (an
// LV2 host's enable switch, which the processor hears as host-bypassed blocks and publishes as a bypass
// level of 0).
bool bypassShown (TessivaneAudioProcessor& processor)
{
    // The published level counts only while audio runs, since a level left from the last block
    // says nothing once blocks stop. The relaxed loads are enough for a display that is polled
    // again.
    const auto& preview = processor.getPreviewState();
    return processor.getBypassParameter().getValue() > 0.5f
        || (preview.audioRunning.load (std::memory_order_relaxed)
            && preview.bypassLevel.load (std::memory_order_relaxed) < 0.5f);
}
} // namespace

// A settings broadcast is handled alone and returns early. The layout part runs for the document
// only, while the button and document refresh below runs for every source other than the settings
// broadcaster.
void TessivanePluginWindow::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto& settingsBroadcaster = tessivane::editor::viewSettingsBroadcaster();
    if (source == &settingsBroadcaster)
    {
        applyCableSettings();
        const int style = (int)processor.getPatchLabelStyle();
        // Style 0 means that no style has been chosen yet, so it is not applied here;
        // refreshPending keeps the refresh going for the prompt in that case.
        if (style != 0 && style != patchLabelStyle)
            applyPatchLabelStyle (style);
        return;
    }

    auto& document = processor.getDocument();
    if (source == &document)
    {
        // Laying out again is kept for a real change of the flags, or for when no copy has been
        // taken yet; ordinary document edits skip it.
        if (!workspaceFlagsCopy || *workspaceFlagsCopy != processor.getUiFlags())
        {
            resized();
            repaint();
        }
        // The size tests come first so that the fit request is not taken while the canvas is still
        // too small to fit anything into; it then stays for a later document change.
        if (canvas.getWidth() >= 65 && canvas.getHeight() > toolboxCornerHeight + 64 &&
            processor.takeFitViewOnFirstOpen())
            canvas.zoomToFitPatch (false);
    }
    if (cableLockButton.getToggleState() != processor.areCablesLocked())
        updateCableLockButton (false);
    if (signalFlowButton.getToggleState() != processor.isSignalFlowEnabled())
        updateSignalFlowButton();
    refreshFromDocument();
}

// Works from one snapshot of the document, so voices, transport and zoom agree with each other.
// Texts are compared before they are set, which spares the buttons a repaint on every document
// change.
void TessivanePluginWindow::refreshFromDocument()
{
    auto& document = processor.getDocument();
    const auto state = document.currentState();

    const auto voices = tessivane::editor::voicesText (state.patch.voices);
    if (voices != voicesButton.getButtonText())
    {
        voicesButton.setButtonText (voices);
        voicesButton.repaint();
    }

    const auto transport = tessivane::sequenceTransportState (state.patch);
    const bool running = transport == tessivane::SequenceTransportState::running;
    transportButton.setEnabled (transport != tessivane::SequenceTransportState::noSequencers);
    transportButton.setToggleState (running, juce::dontSendNotification);
    const juce::String transportText = running ? "Stop" : "Play";
    if (transportText != transportButton.getButtonText())
    {
        transportButton.setButtonText (transportText);
        transportButton.repaint();
    }
    const juce::String transportTitle =
        running ? "Stop all sequencers and Clock Utilities" : "Play all sequencers and Clock Utilities";
    transportButton.setTitle (transportTitle);
    // Reads the enabled state set above, so setEnabled has to run before this.
    transportButton.setTooltip (transportButton.isEnabled() && isEnabled()
                                    ? transportTitle
                                    : "No sequencers or Clock Utilities in this preset");

    zoomReadout.currentZoom = state.zoom;
    zoomReadout.setText (tessivane::editor::zoomText (state.zoom), juce::dontSendNotification);
    zoomOutButton.setEnabled (state.zoom > tessivane::PatchCanvas::minimumZoom);
    zoomInButton.setEnabled (state.zoom < tessivane::PatchCanvas::maximumZoom);

    undoButton.setEnabled (document.canUndo());
    redoButton.setEnabled (document.redoDepth() > 0);

    // The modified state is worked out again only when the change count has moved. Loading a
    // preset stores the new count itself, so the installation is not taken for an edit here.
    const auto revision = document.changeCount.load();
    if (revision != lastSeenRevision)
    {
        lastSeenRevision = revision;
        showModifiedState();
    }
}

void TessivanePluginWindow::showModifiedState()
{
    const bool modified = patchHasUnsavedChanges();
    processor.setPatchModified (modified);
    presetSelector.setModifiedMarker (modified);
    // Once the patch matches its saved form, the box shows the processor's preset name again;
    // while it is modified, the shown name is left alone and only the marker changes.
    if (!modified)
        presetSelector.setCurrentPreset (processor.getCurrentPresetName(), false, false);
}

// Runs the canvas on every tick while the window is not resting off screen, but the control
// refresh only when the watch calls for it. The refresh is a direct call to timerCallback, so it
// does not wait for a timer to fire.
void TessivanePluginWindow::housekeepingTicked()
{
    // The processor's own timer ticks the window where the display's refresh does not reach it.
    if (restsOffScreen (juce::Time::getMillisecondCounterHiRes()))
        return;
    canvas.sharedPaceTicked();
    // A change runs the refresh at once; the settling second after it keeps the refresh's own, longer
    // interval: every tick that reaches it within half a tick.
    const auto now = juce::Time::getMillisecondCounter();
    if (!refreshWatch.due (refreshWords(), (double)now, refreshPending()))
        return;
    // Half a tick is added so that a pass runs at the nearest tick instead of one late: with a 30
    // ms tick and a 100 ms interval, it would run at 90 ms, as 90 + 15 reaches 100. The unsigned
    // subtraction stays right when the millisecond counter wraps.
    if (refreshWatch.wordsMoved() || now - lastRefreshMs + TessivaneAudioProcessor::housekeepingIntervalMs / 2 >=
                     (juce::uint32)processor.getEditorTimerInterval())
    {
        lastRefreshMs = now;
        timerCallback (refreshTimer);
    }
}

// Gathers the polled values whose movement must trigger a refresh. A control that timerCallback
// updates from some other value needs that value here or a condition in refreshPending, or it may
// stay out of date while the window is idle.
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

// Names the states that need refresh passes even though no watched word moves: startup ticks are
// counted only by those passes, the prompt and the restore failure are shown from them, an open
// settings panel is checked there, and a held Command may be released unseen.
bool TessivanePluginWindow::refreshPending() const
{
    return startupTicks < startupTickLimit || (patchLabelStyle == 0 && !patchLabelPromptShown) ||
           processor.hasRestoreFailure() || settingsSidePanel != nullptr || canvas.selectionToolHeld() ||
           juce::ModifierKeys::currentModifiers.isCommandDown();
}

void TessivanePluginWindow::displayRefreshed()
{
    // Refreshes come every 7 to 17 ms: the tick runs at the first one that is at most 5 ms early, every
    // 30 ms at 100 Hz, 32 ms at 60 Hz.
    const auto now = juce::Time::getMillisecondCounterHiRes();
    if (restsOffScreen (now))
        return;
    // When the frame budget refuses, the last tick time stays as it was, so the next display
    // refresh tries again at once instead of waiting a whole interval.
    if (now - lastDisplayTickMs + 5.0 < (double)TessivaneAudioProcessor::housekeepingIntervalMs ||
        !frameBudget.mayStart (now))
        return;
    lastDisplayTickMs = now;
    ++displayTicks;
    processor.tickHousekeepingFromEditor();
    frameBudget.ended (juce::Time::getMillisecondCounterHiRes());
}

// Called after the children have painted, so the frame budget also learns when the painting ended,
// not just the tick.
void TessivanePluginWindow::paintOverChildren (juce::Graphics&)
{
    frameBudget.ended (juce::Time::getMillisecondCounterHiRes());
}

// Serves two timers: the return watch only checks whether the window is back on screen, and the
// refresh id runs the whole polling pass. Toggle states are set without notification, so following
// the processor does not act like a click.
void TessivanePluginWindow::timerCallback (int timerId)
{
    if (timerId == returnWatchTimer)
        returnOnScreen();
    if (timerId != refreshTimer)
        return;
    ++refreshPasses;
    updateCanvasCursor (modifiersForTimer());
    bypassButton.setToggleState (bypassShown (processor), juce::dontSendNotification);
    performanceBar.syncWheels();
    if (tempoControl != nullptr)
    {
        // A standalone tempo of 0 or below means there is none, and the document's tempo is shown
        // instead.
        const double standaloneTempo = processor.getStandaloneTempo();
        tempoControl->showTempo (standaloneTempo > 0.0 ? standaloneTempo
                                                       : (double)processor.getDocument().currentTempo());
    }
    if (startupTicks < startupTickLimit)
        ++startupTicks;
    updateNewsBadge();
    // A host state that could not be restored is told once, over the window, before any question.
    if (showingCheck.isShowing (*this, juce::Time::getMillisecondCounterHiRes()))
        showErrorBox (processor.takeRestoreFailure());
    maybeShowPatchLabelPrompt();
    // An open settings panel shows "Clear MIDI Learn" exactly while a learn waits.
    if (auto* panel = dynamic_cast<velmor::SettingsSidePanel*> (settingsSidePanel.get());
        panel != nullptr && isMidiLearnPending() != clearMidiLearnOffered)
    {
        // The rebuild replaces the rows, so the scroll position is read before it and put back
        // after it, and the focused row is passed on by name.
        const auto scroll = panel->getViewport().getViewPositionY();
        panel->rebuild (panel->focusedRowName());
        panel->getViewport().setViewPosition (0, scroll);
    }
}

juce::ModifierKeys TessivanePluginWindow::modifiersForTimer() const
{
    // A press of Command reaches the window as a key event; its release may come while another
    // window has the keys, so the display server is asked only while a held Command shows.
    const auto known = juce::ModifierKeys::currentModifiers;
    return canvas.selectionToolHeld() || known.isCommandDown() ? juce::ModifierKeys::getCurrentModifiersRealtime()
                                                                  : known;
}

void TessivanePluginWindow::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    updateCanvasCursor (modifiers);
}

// Command lends the canvas the selection tool only while this window or one of its children has
// the keyboard focus. Key events and the refresh pass both come here, so a missed release is put
// right by the next pass.
void TessivanePluginWindow::updateCanvasCursor (juce::ModifierKeys modifiers)
{
    for (auto* tool : {&handToolButton, &selectionToolButton, &zoomToolButton})
        tool->setEnabled (true);
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    const bool held = focused != nullptr && (focused == this || isParentOf (focused)) && modifiers.isCommandDown();
    // The cursor is set only when the hold begins or ends. The hold must be passed to the canvas
    // first, because the effective tool read next depends on it.
    if (held != canvas.selectionToolHeld())
    {
        canvas.holdSelectionTool (held);
        const auto tool = canvas.effectivePointerTool();
        canvas.setMouseCursor (tool == tessivane::PatchCanvas::zoomTool        ? tessivane::makeZoomToolCursor()
                               : tool == tessivane::PatchCanvas::selectionTool ? juce::MouseCursor::CrosshairCursor
                                                                               : juce::MouseCursor::NormalCursor);
        canvas.repaint();
    }
    const int tool = canvas.effectivePointerTool();
    handToolButton.setToggleState (tool == tessivane::PatchCanvas::handTool, juce::dontSendNotification);
    selectionToolButton.setToggleState (tool == tessivane::PatchCanvas::selectionTool, juce::dontSendNotification);
    zoomToolButton.setToggleState (tool == tessivane::PatchCanvas::zoomTool, juce::dontSendNotification);
}

// Style 0 is remembered and passed to the module browser, but the canvas keeps the style it had.
void TessivanePluginWindow::applyPatchLabelStyle (int style)
{
    patchLabelStyle = style;
    if (style != 0)
        canvas.setPatchLabelStyle (style);
    canvas.repaint();
    moduleBrowser.setPatchLabelStyle (static_cast<tessivane::PatchLabelStyle> (style));
}

// Loads into a separate state, so a file that fails leaves the document untouched and only the
// preset controls are set back.
void TessivanePluginWindow::loadPresetFile (const juce::String& path)
{
    tessivane::DocumentState state;
    state.panX = 32.0f;
    state.panY = 24.0f;
    state.zoom = 1.0f;
    const auto result = TessivaneAudioProcessor::loadPatchFile (juce::File (path), state);
    if (result.failed())
    {
        showErrorBox (result.getErrorMessage());
        // The browser made the chosen file its current preset before the load: the patch did not
        // change, so neither does the preset it came from.
        presetBrowser.setCurrentPreset (processor.getCurrentPresetName());
        presetSelector.setCurrentPreset (processor.getCurrentPresetName(), false, false);
        return;
    }
    // The warnings are taken before the state is moved into the processor, as it must not be read
    // afterwards.
    const auto warnings = tessivane::editor::presetLoadWarnings (state);
    processor.installPreset (std::move (state), path);

    auto& document = processor.getDocument();
    // Recorded before the pending messages are dispatched: they reach changeListenerCallback
    // synchronously, and the refresh there would otherwise see a new revision and work out the
    // modified state again. Dispatching now also brings the controls up to date before a warning
    // box appears.
    lastSeenRevision = document.changeCount.load();
    presetBrowser.refreshCurrentPreset();
    presetSelector.setModifiedMarker (false);
    presetSelector.setCurrentPreset (path, false, false);
    document.dispatchPendingMessages();
    if (warnings.isNotEmpty())
        showMessage ("Preset loaded", warnings);
}

// Empty text shows nothing, so callers can pass on a message without testing whether there is one.
void TessivanePluginWindow::showErrorBox (const juce::String& text)
{
    if (text.isNotEmpty())
        showMessage ("Tessivane", text);
}
