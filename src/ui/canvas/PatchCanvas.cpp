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
    const auto found = editorSizes.find (host.id);
    return found != editorSizes.end() ? found->second : std::pair<int, int>{0, 0};
}

bool PatchCanvas::PluginFacts::hasSidechain (const Module& host) const noexcept
{
    return host.hostedPlugin != nullptr && host.hostedPlugin->channels().sidechainInputs > 0;
}

bool PatchCanvas::PluginFacts::panelFollowsEditor (const Module& host) const noexcept
{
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
    , guide (guidanceHost, makeStarterPatch (documentToEdit.hasMainInput), livePreview.modWheelChanges.load())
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
    pressHost = std::make_unique<PressHost> (*this);
    pendingPress = std::make_unique<PendingPress> (*pressHost);
    gestures.setPending (pendingPress.get());
    auto initial = document.currentState();
    removeCablesToAbsentInputs (initial, &pluginFacts);
    model.takeCopy (std::move (initial));

    setComponentID ("patchCanvas");
    setWantsKeyboardFocus (true);
    setOpaque (true);

    addChildComponent (cablePicker);
    addChildComponent (guide.wiringCard());
    addChildComponent (guide.modWheelCard());
    installGroupTitleEditor();
    installCommandOverlays();
    installControlInteraction();

    updateDrumOutlines (false);
    refreshSnapshotWeights();

    document.addChangeListener (this);
    startTimer (timerIntervalMs);
}

PatchCanvas::~PatchCanvas()
{
    cancelPendingUpdate();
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
    document.removeChangeListener (this);
    // A gesture left open by an interrupted drag becomes one undo entry.
    document.endGesture();
}

void PatchCanvas::setHosts (const CanvasHosts& hosts) noexcept
{
    moduleGestureHost = &hosts.moduleGestures;
    editorCommandHost = &hosts.commands;
    hostedViewHost = &hosts.hostedViews;
    questionHost = &hosts.questions;
    canvasDialogs = &hosts.dialogs;
}

void PatchCanvas::setHelpPanel (std::unique_ptr<CanvasHelpPanel> panel)
{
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
    cablePicker.setBounds (getLocalBounds());
    layoutModuleHelpPanel();
    guide.wiringCard().layoutContent();
    guide.modWheelCard().layoutContent();
    if (guide.wiringCard().getWidth() <= 0 || guide.wiringCard().getHeight() <= 0)
        endWiringPreview();
    updateHints();
    updateVisibleDisplays();
    updateEmbeddedEditors();
}

void PatchCanvas::visibilityChanged()
{
    if (!isShowing())
    {
        // Nothing of the canvas stays open or half-pressed while nobody can see it.
        removeAllConfirmation.reset();
        labelDialog.reset();
        hideSocketTooltip();
        touches.forgetFingers();
        if (pinchRunning())
            gestures.drop();
        resetInteractionState();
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
    const auto old = userSettings.cableStyle;
    if (style.pickerMode != old.pickerMode)
        cablePicker.dismiss();

    const bool slackChanged = style.slack != old.slack;
    if (slackChanged || style.thickness != old.thickness)
    {
        userSettings.cableStyle = style;
        cableLayerState.forgetImage();
        layoutCables (true);
    }
    else if (style.opacity != old.opacity || style.pickerMode != old.pickerMode)
    {
        userSettings.cableStyle = style;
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
    guide.endPreview();
}

void PatchCanvas::previewOrApplyWiring()
{
    if (!guide.previewShown())
    {
        changeListenerCallback (nullptr);
        if (guide.hasOffer() && !cableDragActive())
        {
            if (help.isPreviewing())
                finishHelpConnectionPreview (false);
            guide.showPreview();
        }
        return;
    }

    const bool starter = guide.offersStarterPatch();
    const auto result = starter ? document.applyEmptyRackSuggestion (starterPatchView(), guide.offerVersion())
                                : document.applySuggestedWiring (guide.suggestedCables(), guide.offerVersion());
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
    live.notePublished (table);
    preview.directoryGeneration.fetch_add (1);
    for (size_t i = 0; i < table.size(); ++i)
        preview.directory[i] = table[i];
    preview.directoryGeneration.fetch_add (1);
}
} // namespace tessivane
