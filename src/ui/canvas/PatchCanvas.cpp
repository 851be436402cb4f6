/*
 * Assembles the canvas around its copy of the document, follows resizing, visibility and the timer
 * tick, and takes everything down again. Beyond the document and preview references, the canvas's
 * own state lives in the parts, and the state member only refers to the copy held there. Changes,
 * async updates and ticks arrive as callbacks, so the constructor subscribes last and the
 * destructor cuts those links before the members go. The cable style and the wiring card's offer
 * are applied here too, and the visible-display table is written into the preview state.
 */
#include "ui/canvas/PatchCanvas.h"
#include "catalogue/Kinds.h"
#include "ui/canvas/CanvasAddPicker.h"
#include "ui/canvas/CanvasCableHost.h"
#include "ui/canvas/CanvasCornerResizeHost.h"
#include "ui/canvas/CanvasLayoutHost.h"
#include "ui/canvas/CanvasOverlays.h"
#include "ui/canvas/CanvasPressHost.h"
#include "ui/canvas/CanvasRadarHost.h"
#include "ui/canvas/CanvasRubberBandHost.h"
#include "ui/canvas/CanvasViewHost.h"
#include "ui/canvas/CanvasWheelEditHost.h"
#include "ui/canvas/PatchCanvasParts.h"
#include "ui/velmor/TextEntryDialog.h"

#include "hosting/LoadableHostedPlugin.h"
#include "model/DefaultPatches.h"
#include "model/HostedPluginHandle.h"

namespace tessivane
{

//==============================================================================
// Plug-in facts

std::pair<int, int> PatchCanvas::PluginFacts::editorSize (const Module& host) const noexcept
{
    // A host that has reported nothing gives 0 by 0, which callers read as no size.
    const auto found = editorSizes.find (host.id);
    return found != editorSizes.end() ? found->second : std::pair<int, int>{0, 0};
}

bool PatchCanvas::PluginFacts::hasSidechain (const Module& host) const noexcept
{
    return host.hostedPlugin != nullptr && host.hostedPlugin->channels().sidechainInputs > 0;
}

bool PatchCanvas::PluginFacts::panelFollowsEditor (const Module& host) const noexcept
{
    // A dynamic_cast of a null pointer gives null, so a host without a plug-in answers false here
    // just as one of another type does.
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
    parts->pluginFacts.editorSizes[moduleId] = {width, height};
    // The size is kept beside the patch, not in it, so no document change announces it; the
    // model's generation is advanced by hand instead.
    parts->model.advanceGeneration();
}

//==============================================================================
// Construction and teardown

PatchCanvas::Parts::Parts (PatchCanvas& canvas, PatchDocument& document, PreviewState& preview, juce::File wavetables,
                           const CanvasHosts& hosts)
    : owner (canvas)
    , clock ([] { return juce::Time::getMillisecondCounterHiRes(); })
    , guide (guidanceHost, makeStarterPatch (document.hasMainInput), preview.modWheelChanges.load())
    , wavetableFolder (std::move (wavetables))
    , moduleGestureHost (&hosts.moduleGestures)
    , editorCommandHost (&hosts.commands)
    , hostedViewHost (&hosts.hostedViews)
    , questionHost (&hosts.questions)
    , canvasDialogs (&hosts.dialogs)
{
}

// The state member binds to the copy inside the parts, so the parts must stay declared before it:
// members are initialised in declaration order.
PatchCanvas::PatchCanvas (PatchDocument& documentToEdit, PreviewState& livePreview, juce::File wavetables,
                          const CanvasHosts& hosts)
    : document (documentToEdit)
    , preview (livePreview)
    , parts (std::make_unique<Parts> (*this, documentToEdit, livePreview, std::move (wavetables), hosts))
    , state (parts->model.copy())
{
    parts->cableHost = std::make_unique<CableHost> (*this);
    parts->layoutHost = std::make_unique<LayoutHost> (*this);
    parts->viewHost = std::make_unique<ViewHost> (*this);
    parts->bandHost = std::make_unique<BandHost> (*this);
    parts->cornerHost = std::make_unique<CornerHost> (*this);
    parts->wheelHost = std::make_unique<WheelHost> (*this);
    parts->pressHost = std::make_unique<PressHost> (*this);
    // The pending press takes a reference to the press host, so that host must exist first; the
    // gesture router then gets a plain pointer to a pending press the parts still own.
    parts->pendingPress = std::make_unique<PendingPress> (*parts->pressHost);
    parts->gestures.setPending (parts->pendingPress.get());
    // Cables to inputs their modules do not show are dropped from this local copy before the model
    // takes it; the document keeps them.
    auto initial = document.currentState();
    removeCablesToAbsentInputs (initial, &parts->pluginFacts);
    parts->model.takeCopy (std::move (initial));

    setComponentID ("patchCanvas");
    setWantsKeyboardFocus (true);
    setOpaque (true);

    addChildComponent (parts->cablePicker);
    addChildComponent (parts->guide.wiringCard());
    addChildComponent (parts->guide.modWheelCard());
    installGroupTitleEditor();
    installCommandOverlays();
    installControlInteraction();

    // Passing false includes the drums that are off screen.
    updateDrumOutlines (false);
    refreshSnapshotWeights();

    // From here on, document changes and ticks can reach the canvas, and their handlers use the
    // parts and overlays set up above.
    document.addChangeListener (this);
    startTimer (timerIntervalMs);
}

PatchCanvas::~PatchCanvas()
{
    // An update already queued would otherwise still be waiting while the canvas is being
    // dismantled.
    cancelPendingUpdate();
    // Clears the rows the engine was last given; a table that is already zero is not written
    // again.
    if (!isPublishedTableZero())
        publishDisplayTable ({});
    preview.displayWanted.store (0);

    parts->hostPanels.close();
    parts->valueEditor->onFocusLost = nullptr; // its focus leaves with the canvas; nothing is left to commit to
    if (auto* panel = parts->help.panel())
        removeChildComponent (panel);

    // Nothing may stay held in the engine once the canvas is gone.
    parts->playPadsOff (parts->padsHeld.releaseAll());
    cancelFace();

    stopTimer();
    // Unsubscribing comes before endGesture, so a change announced by closing the gesture does not
    // call back into the canvas.
    document.removeChangeListener (this);
    // A gesture left open by an interrupted drag becomes one undo entry.
    document.endGesture();
}

void PatchCanvas::setHelpPanel (std::unique_ptr<CanvasHelpPanel> panel)
{
    // The replaced panel stays alive in this local until it has left the child list. A null
    // argument therefore just removes the present panel, and the function returns below.
    if (const auto previous = parts->help.install (std::move (panel)))
        removeChildComponent (previous.get());
    if (parts->help.panel() == nullptr)
        return;
    parts->help.panel()->setComponentID ("moduleHelp");
    parts->help.panel()->setAlwaysOnTop (true);
    addChildComponent (*parts->help.panel());
    installHelpPanelCallbacks();
    layoutModuleHelpPanel();
}

//==============================================================================
// Component

void PatchCanvas::resized()
{
    parts->cablePicker.setBounds (getLocalBounds());
    layoutModuleHelpPanel();
    parts->guide.wiringCard().layoutContent();
    parts->guide.modWheelCard().layoutContent();
    // The size is read after the card's layout. With no width or height there is no card left to
    // apply the preview from, so the preview ends.
    if (parts->guide.wiringCard().getWidth() <= 0 || parts->guide.wiringCard().getHeight() <= 0)
        endWiringPreview();
    updateHints();
    updateVisibleDisplays();
    updateEmbeddedEditors();
}

void PatchCanvas::visibilityChanged()
{
    // isShowing is also false when a parent is hidden, while isVisible further down reads only the
    // canvas's own flag; the wiring preview therefore ends on the narrower condition.
    if (!isShowing())
    {
        // Nothing of the canvas stays open or half-pressed while nobody can see it.
        parts->removeAllConfirmation.reset();
        parts->labelDialog.reset();
        hideSocketTooltip();
        parts->touches.forgetFingers();
        if (pinchRunning())
            parts->gestures.drop();
        resetInteractionState();
        parts->live.clearAnimations();
        if (parts->help.isPreviewing())
            finishHelpConnectionPreview (false);
        // The wavetable media may not have been made yet, hence the null test before its browser
        // is asked for.
        if (auto* browser = parts->wavetableMedia != nullptr ? parts->wavetableMedia->owner.currentBrowser() : nullptr;
            browser != nullptr && browser->isVisible())
            browser->dismiss();
    }
    if (!isVisible())
        endWiringPreview();
    updateVisibleDisplays();
}

void PatchCanvas::hideSocketTooltip()
{
    if (parts->socketTooltip != nullptr)
        parts->socketTooltip->hideTip();
}

void PatchCanvas::parentHierarchyChanged()
{
    // Joining or leaving a window changes whether the canvas shows without touching its own
    // visible flag, so visibilityChanged would not run.
    updateVisibleDisplays();
}

void PatchCanvas::handleAsyncUpdate()
{
    // Several triggers before the message loop gets here collapse into one run, so each step works
    // from the current state and not from a particular change.
    updateHostEditors();
    updateRadar();
    updateHints();
    updateVisibleDisplays();
    repaint();
}

void PatchCanvas::timerCallback()
{
    runEngineFedStates();
    // One reading of the clock serves the steps below, so they agree on the time within a tick.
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
    // This is a copy, because the stored style is overwritten below while the old values are still
    // being compared.
    const auto old = parts->userSettings.cableStyle;
    if (style.pickerMode != old.pickerMode)
        parts->cablePicker.dismiss();

    const bool slackChanged = style.slack != old.slack;
    // Slack and thickness need the cables laid out again, whereas opacity and picker mode only
    // make the kept image stale. The whole style is stored in either branch, so slack and opacity
    // changed together both arrive through the first. A field that none of these tests compares
    // would be ignored when it changes alone.
    if (slackChanged || style.thickness != old.thickness)
    {
        parts->userSettings.cableStyle = style;
        parts->cableLayerState.forgetImage();
        layoutCables (true);
    }
    else if (style.opacity != old.opacity || style.pickerMode != old.pickerMode)
    {
        parts->userSettings.cableStyle = style;
        parts->cableLayerState.forgetImage();
    }
    else
        return;

    // The picker's cables and the dragged group's preview have geometry of their own, which
    // layoutCables is not given; slack is the one setting here that refreshes it.
    if (slackChanged && parts->cablePicker.hasEntries())
        parts->cablePicker.updatePreviewCables();
    if (slackChanged && parts->drop.savedGroup().has_value())
        updatePreviewCableGeometry();
    repaint();
}

//==============================================================================
// The wiring card

void PatchCanvas::endWiringPreview()
{
    parts->guide.endPreview();
}

void PatchCanvas::previewOrApplyWiring()
{
    // The first press only shows the preview; a press while it is shown applies the offer.
    if (!parts->guide.previewShown())
    {
        // Catching up with the document first means the offer tested next belongs to its present
        // state, and it may have gone by then.
        changeListenerCallback (nullptr);
        if (parts->guide.hasOffer() && !cableDragActive())
        {
            if (parts->help.isPreviewing())
                finishHelpConnectionPreview (false);
            parts->guide.showPreview();
        }
        return;
    }

    // The kind of offer, its cables and its version are read before the preview ends. The preview
    // then ends even if the document refuses, and the refusal's message becomes the status.
    const bool starter = parts->guide.offersStarterPatch();
    const auto result =
        starter ? document.applyEmptyRackSuggestion (starterPatchView(), parts->guide.offerVersion())
                : document.applySuggestedWiring (parts->guide.suggestedCables(), parts->guide.offerVersion());
    endWiringPreview();
    changeListenerCallback (nullptr);
    showStatus (result.wasOk() ? juce::String (starter ? "Starter patch added." : "Suggested wiring applied.")
                               : result.getErrorMessage());
}

//==============================================================================
// The visible-display table

bool PatchCanvas::isPublishedTableZero() const noexcept
{
    return parts->live.isPublishedTableZero();
}

void PatchCanvas::publishDisplayTable (const VisibleDisplayTable& table)
{
    parts->live.notePublished (table);
    // The counter moves once before the rows are written and once after, for example from 4 to 5
    // and then to 6. A reader that sees it odd, or different before and after its own read, can
    // tell that the rows were changing. This relies on one writer at a time and on both increments
    // staying around the loop.
    preview.directoryGeneration.fetch_add (1);
    for (size_t i = 0; i < table.size(); ++i)
        preview.directory[i] = table[i];
    preview.directoryGeneration.fetch_add (1);
}
} // namespace tessivane
