/*
 * Brings the window's controls back in line after the view settings, the document or the held
 * modifier keys change. Change messages arrive in changeListenerCallback(), which handles view
 * settings on their own and lets everything else end in refreshFromDocument(). The pointer tools
 * take a separate path through updateCanvasCursor(), where holding Command temporarily selects the
 * selection tool. Buttons are compared with or set from the processor, document and canvas, which
 * hold the real state.
 */
#include "ui/editor/TessivanePluginWindow.h"

#include "model/SequenceTransport.h"
#include "processor/TessivaneAudioProcessor.h"
#include "ui/canvasrender/ZoomCursor.h"
#include "ui/editor/CableSettings.h"
#include "ui/editor/WindowStatus.h"
#include "ui/velmor/Dialogs.h"
#include "ui/velmor/SettingsSidePanel.h"

using Flag = TessivaneAudioProcessor::UiFlag;

void TessivanePluginWindow::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    auto& settingsBroadcaster = tessivane::editor::viewSettingsBroadcaster();
    if (source == &settingsBroadcaster)
    {
        applyCableSettings();
        const int style = (int)processor.getPatchLabelStyle();
        // Style 0 is never applied, and a style already in use is not applied again.
        if (style != 0 && style != patchLabelStyle)
            applyPatchLabelStyle (style);
        return;
    }

    auto& document = processor.getDocument();
    if (source == &document)
    {
        // A missing copy counts as a difference, so the layout is also redone when no flags have
        // been recorded yet.
        if (!workspaceFlagsCopy || *workspaceFlagsCopy != processor.getUiFlags())
        {
            resized();
            repaint();
        }
        // Tested after the relayout above. takeFitViewOnFirstOpen() stands last so that a canvas
        // still too small to fit a patch into does not call it.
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

void TessivanePluginWindow::refreshFromDocument()
{
    auto& document = processor.getDocument();
    const auto state = document.currentState();

    topBar.showDocument();

    zoomReadout.currentZoom = state.zoom;
    zoomReadout.setText (tessivane::editor::zoomText (state.zoom), juce::dontSendNotification);
    zoomOutButton.setEnabled (state.zoom > tessivane::PatchCanvas::minimumZoom);
    zoomInButton.setEnabled (state.zoom < tessivane::PatchCanvas::maximumZoom);

    const auto revision = document.changeCount.load();
    // Other messages also lead here, so the modified state is shown again only when the change
    // counter has moved since the last refresh.
    if (revision != lastSeenRevision)
    {
        lastSeenRevision = revision;
        showModifiedState();
    }
}

juce::ModifierKeys TessivanePluginWindow::modifiersForTimer() const
{
    // A press of Command reaches the window as a key event; its release may come while another
    // window has the keys, so the display server is asked only while a held Command shows.
    const auto known = juce::ModifierKeys::currentModifiers;
    // A selection tool still held counts as well as a cached Command, so a missed release is
    // noticed and the hold can end.
    return canvas.selectionToolHeld() || known.isCommandDown() ? juce::ModifierKeys::getCurrentModifiersRealtime()
                                                               : known;
}

void TessivanePluginWindow::modifierKeysChanged (const juce::ModifierKeys& modifiers)
{
    updateCanvasCursor (modifiers);
}

void TessivanePluginWindow::updateCanvasCursor (juce::ModifierKeys modifiers)
{
    for (auto* tool : {&handToolButton, &selectionToolButton, &zoomToolButton})
        tool->setEnabled (true);
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // Command counts only while this window or a child of it has the keyboard focus. Losing the
    // focus therefore ends the hold even with the key still down.
    const bool held = focused != nullptr && (focused == this || isParentOf (focused)) && modifiers.isCommandDown();
    if (held != canvas.selectionToolHeld())
    {
        // The hold is set first because effectivePointerTool() depends on it for the cursor chosen
        // next. The cursor changes only when the hold starts or ends, while the buttons below are
        // updated on every call.
        canvas.holdSelectionTool (held);
        const auto tool = canvas.effectivePointerTool();
        canvas.setMouseCursor (tool == tessivane::PatchCanvas::zoomTool        ? tessivane::makeZoomToolCursor()
                               : tool == tessivane::PatchCanvas::selectionTool ? juce::MouseCursor::CrosshairCursor
                                                                               : juce::MouseCursor::NormalCursor);
        canvas.repaint();
    }
    const int tool = canvas.effectivePointerTool();
    // Set without notification, so showing the current tool does not act like a click on its
    // button.
    handToolButton.setToggleState (tool == tessivane::PatchCanvas::handTool, juce::dontSendNotification);
    selectionToolButton.setToggleState (tool == tessivane::PatchCanvas::selectionTool, juce::dontSendNotification);
    zoomToolButton.setToggleState (tool == tessivane::PatchCanvas::zoomTool, juce::dontSendNotification);
}

bool TessivanePluginWindow::isMidiLearnPending()
{
    return processor.getMidiControl().hasPendingLearn();
}
