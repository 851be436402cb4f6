/*
 * Builds and tears down the canvas and drives it between paints. The constructor copies the
 * document state, sets up the child overlays and their callbacks, then listens to the document and
 * starts the timer; the destructor silences those callbacks before the members go. Each timer tick
 * runs the engine-fed, timed and animation steps, while resizing, visibility changes and async
 * updates refresh the visible displays. The wiring card's button first previews a suggestion and
 * then applies it, calling changeListenerCallback directly to keep the canvas copy current.
 */
#include "canvas/PatchCanvas.h"
#include "canvas/CanvasCableHost.h"
#include "canvas/CanvasLayoutHost.h"
#include "canvas/CanvasViewHost.h"
#include "canvas/CanvasRubberBandHost.h"
#include "canvas/CanvasCornerResizeHost.h"
#include "canvas/CanvasWheelEditHost.h"
#include "canvas/CanvasOverlays.h"
#include "catalogue/Kinds.h"

#include "model/DefaultPatches.h"
#include "hosting/LoadableHostedPlugin.h"
#include "model/HostedPluginHandle.h"

namespace tessivane
{

//==============================================================================
// Plug-in facts

std::pair<int, int> PatchCanvas::PluginFacts::editorSize (const Module& host) const noexcept
{
    // A module without a reported size yields {0, 0}, which readers take as none.
    const auto found = editorSizes.find (host.id);
    return found != editorSizes.end() ? found->second : std::pair<int, int>{0, 0};
}

bool PatchCanvas::PluginFacts::hasSidechain (const Module& host) const noexcept
{
    return host.hostedPlugin != nullptr && host.hostedPlugin->channels().sidechainInputs > 0;
}

bool PatchCanvas::PluginFacts::panelFollowsEditor (const Module& host) const noexcept
{
    // The cast gives null both for an empty host and for a plug-in of another type, so one test
    // covers the two cases.
    const auto* loadable = dynamic_cast<const LoadableHostedPlugin*> (host.hostedPlugin.get());
    return loadable != nullptr && loadable->editorKeepsItsSize();
}

juce::String PatchCanvas::PluginFacts::pluginName (const Module& host) const
{
    const auto* plugin = dynamic_cast<const HostedPlugin*> (host.hostedPlugin.get());
    return plugin != nullptr ? plugin->getDescription().name : juce::String();
}

void PatchCanvas::setReportedEditorSize (int moduleId, int width, int height)
{
    pluginFacts.editorSizes[moduleId] = {width, height};
    model.advanceGeneration();
}

//==============================================================================
// Construction and teardown

PatchCanvas::PatchCanvas (PatchDocument& documentToEdit, PreviewState& livePreview, juce::File wavetables,
                          const CanvasHosts& hosts)
    : clock ([] { return juce::Time::getMillisecondCounterHiRes(); })
    , document (documentToEdit)
    , preview (livePreview)
    , wavetableFolder (std::move (wavetables))
    , moduleGestureHost (&hosts.moduleGestures)
    , editorCommandHost (&hosts.commands)
    , hostedViewHost (&hosts.hostedViews)
    , questionHost (&hosts.questions)
    , canvasDialogs (&hosts.dialogs)
{
    cableHost = std::make_unique<CableHost> (*this);
    layoutHost = std::make_unique<LayoutHost> (*this);
    viewHost = std::make_unique<ViewHost> (*this);
    bandHost = std::make_unique<BandHost> (*this);
    cornerHost = std::make_unique<CornerHost> (*this);
    wheelHost = std::make_unique<WheelHost> (*this);
    state = document.currentState();
    // Has to follow the copy above, since each fresh state can again hold cables that end at
    // inputs the modules do not show.
    removeCablesToAbsentInputs (state, &pluginFacts);

    starterPatch = makeStarterPatch (document.hasMainInput);

    setComponentID ("patchCanvas");
    setWantsKeyboardFocus (true);
    setOpaque (true);

    addChildComponent (cablePicker);
    addChildComponent (wiringCard);
    modWheelCard.setComponentID ("modWheelSuggestion");
    modWheelCard.dismissButton.setButtonText ("Dismiss mod wheel suggestion");
    modWheelCard.dismissButton.setTooltip ("Dismiss mod wheel suggestion");
    modWheelCard.dismissButton.setTitle ("Dismiss mod wheel suggestion");
    addChildComponent (modWheelCard);
    // Starts from the present count, so wheel movements from before the canvas existed do not
    // count as new.
    lastModWheelCounter = preview.modWheelChanges.load();
    installChildCallbacks();
    installGroupTitleEditor();
    installCommandOverlays();
    installControlInteraction();

    updateDrumOutlines (false);
    refreshSnapshotWeights();

    // Registered last, together with the timer, so that no callback meets a canvas whose children
    // and hosts are not yet set up.
    document.addChangeListener (this);
    startTimer (timerIntervalMs);
}

PatchCanvas::~PatchCanvas()
{
    // An update already posted would otherwise call handleAsyncUpdate on a canvas being destroyed.
    cancelPendingUpdate();
    // The all-zero table tells the engine that nothing is on screen any more; it is skipped when
    // the last published table was already zero.
    if (!isPublishedTableZero())
        publishDisplayTable ({});
    preview.displayWanted.store (0);

    hostPanels.close();
    valueEditor->onFocusLost = nullptr; // its focus leaves with the canvas; nothing is left to commit to
    if (auto* panel = help.panel())
        removeChildComponent (panel);

    // Nothing may stay held in the engine once the canvas is gone.
    playPadsOff (padsHeld.releaseAll());
    cancelFace();

    stopTimer();
    // Comes before endGesture, so a change announced by closing the gesture does not call back
    // into the canvas.
    document.removeChangeListener (this);
    // A gesture left open by an interrupted drag becomes one undo entry.
    document.endGesture();
}

// Keeps addresses and takes no ownership: the hosts must outlive the canvas or be replaced by
// another call first.
void PatchCanvas::setHosts (const CanvasHosts& hosts) noexcept
{
    moduleGestureHost = &hosts.moduleGestures;
    editorCommandHost = &hosts.commands;
    hostedViewHost = &hosts.hostedViews;
    questionHost = &hosts.questions;
    canvasDialogs = &hosts.dialogs;
}

void PatchCanvas::installChildCallbacks()
{
    modWheelCard.actionButton.setVisible (false);
    modWheelCard.onDismiss = [this]
    {
        modWheelHintState = 3;
        updateGuidanceVisibility();
    };
    findTargetAt = [this] (juce::Point<float> position) { return panelElementAt (position); };
    wiringCard.onAction = [this] { previewOrApplyWiring(); };
    wiringCard.onDismiss = [this]
    {
        wiringDismissed = true;
        endWiringPreview();
        wiringCard.setVisible (false);
    };
    wiringCard.actionButton.setVisible (true);
    wiringCard.dismissButton.setVisible (true);
    modWheelCard.dismissButton.setVisible (true);
}

void PatchCanvas::setHelpPanel (std::unique_ptr<CanvasHelpPanel> panel)
{
    // The replaced panel stays alive until the end of this `if`, so it is detached from the canvas
    // before it is destroyed. A null `panel` leaves the canvas without one.
    if (const auto previous = help.install (std::move (panel)))
        removeChildComponent (previous.get());
    if (help.panel() == nullptr)
        return;
    help.panel()->setComponentID ("moduleHelp");
    help.panel()->setAlwaysOnTop (true);
    addChildComponent (*help.panel());
    installHelpPanelCallbacks();
    layoutModuleHelpPanel();
}

//==============================================================================
// Component

void PatchCanvas::resized()
{
    // The picker covers the whole canvas from its top-left corner, so points in the picker and in
    // the canvas have the same coordinates.
    cablePicker.setBounds (getLocalBounds());
    layoutModuleHelpPanel();
    wiringCard.layoutContent();
    modWheelCard.layoutContent();
    // A card laid out to no size has no button left to apply or dismiss the preview with, so the
    // preview ends too.
    if (wiringCard.getWidth() <= 0 || wiringCard.getHeight() <= 0)
        endWiringPreview();
    updateHints();
    updateVisibleDisplays();
    updateEmbeddedEditors();
}

void PatchCanvas::visibilityChanged()
{
    // isShowing is also false when a parent is hidden, while isVisible below reads just the
    // canvas's own flag. A hidden window thus runs this block without reaching the
    // endWiringPreview call below.
    if (!isShowing())
    {
        // Nothing of the canvas stays open or half-pressed while nobody can see it.
        removeAllConfirmation.reset();
        labelDialog.reset();
        hideSocketTooltip();
        gesture.activeTouches.clear();
        // A pinch is dropped without its cancel being called, before the general reset deals with
        // the other gestures.
        if (pinchRunning())
            gestures.drop();
        resetInteractionState (false, false);
        live.clearAnimations();
        if (help.isPreviewing())
            finishHelpConnectionPreview (false);
        if (auto* browser = wavetableMedia != nullptr ? wavetableMedia->owner.currentBrowser() : nullptr;
            browser != nullptr && browser->isVisible())
            browser->dismiss();
    }
    if (!isVisible())
        endWiringPreview();
    updateVisibleDisplays();
}

void PatchCanvas::hideSocketTooltip()
{
    if (socketTooltip != nullptr)
        socketTooltip->hideTip();
}

void PatchCanvas::parentHierarchyChanged()
{
    updateVisibleDisplays();
}

void PatchCanvas::handleAsyncUpdate()
{
    updateHostEditors();
    updateRadar();
    updateHints();
    updateVisibleDisplays();
    repaint();
}

void PatchCanvas::timerCallback()
{
    runEngineFedStates();
    // Read once, so the steps below that take a time agree on it within a tick.
    const auto time = now();
    autoScrollStep (time);
    tickHostedViews (time);
    runTimedStates (time);
    followTouchReadout();
    if (startAnimationPass (time))
        runAnimationPass();
}

//==============================================================================
// Cable style

void PatchCanvas::setCableStyle (CableStyle style)
{
    const auto old = cableStyle;
    // The entries were laid out for the old mode. Once they are cleared, hasEntries is false and
    // the preview update further down is skipped.
    if (style.pickerMode != old.pickerMode)
        cablePicker.dismiss();

    const bool slackChanged = style.slack != old.slack;
    // Slack and thickness need every path laid out again; opacity and picker mode just drop the
    // painted image. An unchanged style returns without a repaint.
    if (slackChanged || style.thickness != old.thickness)
    {
        cableStyle = style;
        cableLayerState.forgetImage();
        layoutCables (true);
    }
    else if (style.opacity != old.opacity || style.pickerMode != old.pickerMode)
    {
        cableStyle = style;
        cableLayerState.forgetImage();
    }
    else
        return;

    if (slackChanged && cablePicker.hasEntries())
        cablePicker.updatePreviewCables();
    if (slackChanged && drop.savedGroup().has_value())
        updatePreviewCableGeometry();
    repaint();
}

//==============================================================================
// The wiring card

void PatchCanvas::endWiringPreview()
{
    if (wiringPreviewShown)
        repaint();
    wiringPreviewShown = false;
    showWiringCounts();
}

void PatchCanvas::showWiringCounts()
{
    if (starterPatchOffered)
        wiringCard.setSuggestion (wiringPreviewShown, (int)starterPatch.cables.size(),
                                  (int)starterPatch.modules.size());
    else
        wiringCard.setSuggestion (wiringPreviewShown, (int)suggestedCables.size(), 0);
}

void PatchCanvas::previewOrApplyWiring()
{
    if (!wiringPreviewShown)
    {
        // Brings the copy and the suggestion up to date without waiting for the document's
        // message. The conditions are tested after it because it may change what is on offer.
        changeListenerCallback (nullptr);
        if ((starterPatchOffered || !suggestedCables.empty()) && !cableDragActive())
        {
            if (help.isPreviewing())
                finishHelpConnectionPreview (false);
            repaint();
            wiringPreviewShown = true;
            showWiringCounts();
        }
        return;
    }

    // Kept in a local because the calls below may change starterPatchOffered, and the status text
    // must name what was applied.
    const bool starter = starterPatchOffered;
    // Passes the document version the suggestion was made against. A failed result changes no step
    // here: the preview still ends and the status shows its error message.
    const auto result = starter ? document.applyEmptyRackSuggestion (starterPatchView(), suggestionRevision)
                                : document.applySuggestedWiring (suggestedCables, suggestionRevision);
    endWiringPreview();
    changeListenerCallback (nullptr);
    showStatus (result.wasOk() ? juce::String (starter ? "Starter patch added." : "Suggested wiring applied.")
                                        : result.getErrorMessage());
}

//==============================================================================
// The visible-display table

bool PatchCanvas::isPublishedTableZero() const noexcept
{
    return live.isPublishedTableZero();
}

void PatchCanvas::publishDisplayTable (const VisibleDisplayTable& table)
{
    // Noted with each publication, so isPublishedTableZero reflects the latest table; the
    // destructor relies on that.
    live.notePublished (table);
    // The two increments bracket the row writes so that a reader can notice a half-written table:
    // starting at 6, the count is 7 during the writes and 8 after them. This needs one writer at a
    // time.
    preview.directoryGeneration.fetch_add (1);
    for (size_t i = 0; i < table.size(); ++i)
        preview.directory[i] = table[i];
    preview.directoryGeneration.fetch_add (1);
}
} // namespace tessivane
