/*
 * Brings buttons and canvas in line with switches whose state is kept elsewhere: cable lock and
 * signal flow are read from the processor, the radar state comes from the caller, and the cable
 * style from the product settings. Buttons are set without notification, so bringing one up to
 * date does not fire its click handler.
 */
#include "ui/editor/TessivanePluginWindow.h"

#include "processor/TessivaneAudioProcessor.h"
#include "settings/ProductFolders.h"
#include "ui/editor/CableSettings.h"

namespace
{
constexpr double lockAnimationMs = 750.0;

void setTitleAndTooltip (juce::Button& button, const juce::String& text)
{
    button.setTitle (text);
    button.setTooltip (text);
}
} // namespace

void TessivanePluginWindow::updateCableLockButton (bool animate)
{
    const bool locked = processor.areCablesLocked();
    cableLockButton.setToggleState (locked, juce::dontSendNotification);
    setTitleAndTooltip (cableLockButton, locked ? "Unlock cables" : "Lock cables");
    // The button is refreshed on each call, but the rest runs just on a real change, so a repeated
    // call neither cancels a drag nor starts another flash.
    if (canvas.cablesLocked() == locked)
        return;
    canvas.setCablesLocked (locked);
    if (locked)
    {
        // Nothing that would change a cable may go on while they are locked.
        canvas.cancelCableDrag (false);
        canvas.clearInsertionPlan();
        canvas.endWiringPreview();
        canvas.finishHelpConnectionPreview (false);
    }
    else
        canvas.previewSelectedHelpConnection();
    canvas.updateInsertionBadge();
    // At canvas time 1000 an animated change passes 1750; without animation 0.0 is passed.
    canvas.flashCableLock (animate ? canvas.now() + lockAnimationMs : 0.0);
    // The hints and the plug-in editors placed on the canvas follow the lock.
    canvas.updateHints();
    canvas.updateHostEditors();
    canvas.repaint();
}

void TessivanePluginWindow::updateSignalFlowButton()
{
    const bool on = processor.isSignalFlowEnabled();
    signalFlowButton.setToggleState (on, juce::dontSendNotification);
    if (canvas.signalFlowShown() != on)
        canvas.setSignalFlow (on);
    setTitleAndTooltip (signalFlowButton, on ? "Hide signal flow" : "Show signal flow (output to input)");
}

void TessivanePluginWindow::setRadarVisible (bool on)
{
    radarToggleButton.setToggleState (on, juce::dontSendNotification);
    canvas.setRadarEnabled (on);
    canvas.repaint();
    setTitleAndTooltip (radarToggleButton, on ? "Hide patch radar (appears when items are outside the view)"
                                              : "Show patch radar (appears when items are outside the view)");
}

void TessivanePluginWindow::applyCableSettings()
{
    // Loaded afresh, so a value just stored through another ProductFolders is seen; without
    // settings the canvas keeps its style.
    ProductFolders folders (processor.edition());
    folders.loadProductSettings();
    if (auto* settings = folders.productSettings())
        canvas.setCableStyle (tessivane::editor::readCableSettings (*settings));
}
