// The window's rest while the editor is off the screen (TessivanePluginWindow.h).

#include "editor/TessivanePluginWindow.h"

#include "processor/TessivaneAudioProcessor.h"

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
    if (focusWasLeftHere)
        canvas.grabKeyboardFocus();
    repaint();
}
