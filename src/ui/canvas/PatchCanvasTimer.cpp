#include "ui/canvas/CornerResize.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchRadar.h"
#include "ui/canvas/RubberBand.h"
#include "ui/canvas/WheelEdit.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/HitTesting.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/KindTraits.h"
#include "catalogue/Kinds.h"
#include "model/KindRoles.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/faces/FaceRows.h"

// The timed states of a tick: a note played into an armed control, the snapshot morph, the MPE mark,
// the edge auto-scroll of a cable drag, the touch hold that opens a menu, the ends of a wheel edit, a
// Reset button's flash, the radar's reveal and a value hint, and an envelope hold turning into a bend.
// The hosted plug-in views have their own step (PatchCanvasHostedViews.cpp).
namespace tessivane
{
namespace
{
constexpr float mouseSocketRadius = 12.0f, touchSocketRadius = 22.0f;
} // namespace

void PatchCanvas::followSharedPace()
{
    followsSharedPace = true;
    if (userSettings.renderQuality != 2)
        stopTimer();
}

void PatchCanvas::sharedPaceTicked()
{
    // A change of render quality starts the canvas's own timer at that quality's interval: the fast
    // one keeps it, any other gives the tick back to the shared pace.
    if (!followsSharedPace || userSettings.renderQuality == 2)
        return;
    stopTimer();
    const auto time = now();
    const bool liveDue = live.followEngineBlocks (preview, time);
    if (!tickPace.due (tickWords(), time, liveDue || hasTimedStates()))
        return;
    const auto passes = live.passes();
    timerCallback();
    const bool passRan = live.passes() != passes;
    tickPace.ran (time, passRan && (live.intake().tick.freshCopy || !live.repaints().empty() || live.settling()));
}

void PatchCanvas::restOffScreen (bool resting)
{
    if (resting)
    {
        stopTimer();
        return;
    }
    if (!followsSharedPace || userSettings.renderQuality == 2)
        startTimer (userSettings.renderQuality == 2 ? fastTimerIntervalMs : timerIntervalMs);
    repaint();
}

CanvasTickPace::Words PatchCanvas::tickWords() const
{
    CanvasTickPace::Words words;
    words.liveSequence = preview.sequence.load (std::memory_order_acquire);
    words.modWheelChanges = preview.modWheelChanges.load();
    words.morphProgress = preview.morphProgress.load();
    words.documentChanges = document.changeCount.load();
    words.documentGeneration = document.generation.load();
    words.audioRunning = preview.audioRunning.load();
    words.mpeEnabled = editorCommands().isMpeEnabled();
    words.bypassLevel = preview.bypassLevel.load();
    return words;
}

bool PatchCanvas::hasTimedStates() const
{
    // Presses, holds and gestures, which end at a deadline or follow the pointer between its events.
    if (armedNote.has_value() || resetFlash.module != 0 || touches.deferredPress() != nullptr ||
        touches.socketHold() != nullptr || touches.fingersDown() != 0 || gestures.isRunning() ||
        gestures.find<WheelEdit>() != nullptr || runningFaceGesture() != nullptr || cableDragLive() ||
        juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return true;
    // Marks that go after a while, and what animates by itself.
    if (radar->revealUntil() > 0.0 || flashedParameter.module != 0 || !highlightedMacroTargets.empty() ||
        !model.unlockMarks().empty() || cableFlashDeadline() > 0.0 || !touchReadoutArea.isEmpty() ||
        openValueEdit.has_value() || helpPreviewActive() ||
        (signalFlowShown() && !cableLayerState.layout().cableGeometries.empty()))
        return true;
    // Hosted plug-ins load, show their views and report their latency in their own time.
    if (!hostEditors.empty() || !hostViews.overlayRegion().isEmpty())
        return true;
    return std::any_of (state.patch.modules.begin(), state.patch.modules.end(),
                        [] (const Module& module) { return module.hostedPlugin != nullptr; });
}

void PatchCanvas::runEngineFedStates()
{
    if (armedNote.has_value() && armedNote->keepArmed)
        feedArmedNote();
    // A recall the canvas copy has not caught up with waits for the copy.
    if (document.getMorphRecord().toSlot == state.selectedSnapshot)
        refreshSnapshotWeights();
    updateMpeOffMark();
    tickModWheelHint();
}

void PatchCanvas::runTimedStates (double time)
{
    tickMacroHighlight();
    if (resetFlash.module != 0 && time >= resetFlash.until)
        if (const auto area = resetButtonArea (std::exchange (resetFlash.module, 0)); !area.isEmpty())
            repaint (area);
    if (radar->endRevealIfDue (time))
        updateRadar();
    expireUnlockMarks();
    if (auto menu = takeTouchHoldMenu (time))
        showCanvasPopupMenu (std::move (menu->second), menu->first);
    closeRestedWheelEdit (time);
    if (flashedParameter.module != 0 && time >= flashedParameter.until)
        repaintModulePanel (std::exchange (flashedParameter, {}).module);
    if (auto* face = runningFaceGesture())
        face->tick (time);
}

int PatchCanvas::refreshSnapshotWeights()
{
    std::array<float, SnapshotMorphView::slotCount> before;
    for (int slot = 0; slot < SnapshotMorphView::slotCount; ++slot)
        before[(size_t)slot] = snapshotMorphView.weight (slot);
    const auto recall = document.getMorphRecord();
    if (!snapshotMorphView.update (document, preview.morphProgress.load(), recall.version, state.selectedSnapshot))
        return 0;
    int changed = 0;
    for (int slot = 0; slot < SnapshotMorphView::slotCount; ++slot)
        if (const auto weight = snapshotMorphView.weight (slot); !(weight == before[(size_t)slot]))
        {
            repaintSnapshotSlotRows (slot);
            ++changed;
        }
    return changed;
}

juce::Rectangle<int> PatchCanvas::resetButtonArea (int moduleId) const
{
    const auto* module = findModule (state.patch, moduleId);
    if (module == nullptr)
        return {};
    const auto button = resetButtonBounds (module->kind);
    if (button.isEmpty())
        return {};
    return canvasAreaPixels (moduleRectToCanvas (module->kind, {module->x, module->y}, button.expanded (2.0f)), 0.0f);
}

int PatchCanvas::updateMpeOffMark()
{
    const bool off = !editorCommands().isMpeEnabled();
    if (off == mpeOffShown)
        return 0;
    mpeOffShown = off;
    int repainted = 0;
    for (const auto& module : state.patch.modules)
        if (faceRows()[module.kind].pointer.showsMpeState && !module.bypassed && !module.minimized)
            if (const auto area = moduleHoverArea (module.id))
            {
                repaintCanvasArea (*area, 0.0f);
                ++repainted;
            }
    return repainted;
}

void PatchCanvas::autoScrollStep (double time)
{
    if (!cableDragLive() || !isShowing())
        return;
    const auto dt = cableEdgeScrollInterval (time);

    auto area = getLocalBounds().toFloat();
    if (lastPointerPosition.x < (float)topInsetWidth)
        area = area.withTrimmedTop ((float)std::min (topInset, getHeight()));
    const auto scale = approximateDisplayScale();
    const auto direction = edgeScrollDirection (area, lastPointerPosition, scale);
    const auto offset = edgeScrollOffset (direction, dt, scale);
    if (offset.isOrigin())
        return;
    if (isPressStale())
    {
        resetInteractionState ({.controlGestures = true});
        return;
    }
    document.setViewTransform (true, view().offset + offset, view().zoom);
    changeListenerCallback (nullptr);
    if (cableDragActive())
    {
        cableLayerState.hoverSocket (cableDropTargetAt (lastPointerPosition));
        updateHoverCablePicker();
    }
}

std::optional<std::pair<juce::Point<float>, juce::PopupMenu>> PatchCanvas::takeTouchHoldMenu (double time)
{
    if (!touches.holdDue (time))
        return std::nullopt;
    if (touches.deferredPress() != nullptr && cablePicker.isOpen() && !cablePicker.openedByDrag())
        return std::nullopt;
    if (isPressStale())
    {
        resetInteractionState ({.controlGestures = true});
        return std::nullopt;
    }
    if (armedNote.has_value())
    {
        armedNote.reset();
        repaint();
    }

    juce::Point<float> point;
    if (touches.socketHold() != nullptr)
        point = touches.socketHold()->position;
    else
    {
        point = touches.deferredPress()->position;
        if (isEmptyBackgroundAt (point))
        {
            if (temporarySelectionTool || userSettings.pointerTool != zoomTool)
            {
                setPointerTool (selectionTool);
                showStatus ("Selection: drag on the background to select modules, or tap modules to add or remove "
                            "them. Double-tap the background to search.");
            }
            replayDeferredPress();
            return std::nullopt;
        }
    }
    touches.takeHold();
    lastPointerPosition = point;
    // A finger held on an inner point of a CV Shaper's curve takes the point away, as a Ctrl-click does.
    if (touches.socketHold() == nullptr && removeCvShaperPointAt (point))
    {
        touches.dropDeferredPress();
        return std::nullopt;
    }

    const auto makeMenu =
        [this] (juce::PopupMenu menu,
                juce::Point<float> at) -> std::optional<std::pair<juce::Point<float>, juce::PopupMenu>>
    {
        dismissTransientOverlays();
        if (menu.getNumItems() == 0)
            return std::nullopt;
        return std::pair{at, std::move (menu)};
    };

    // A socket: what it is, and "Disconnect".
    const auto radius = pressedFromTouch ? touchSocketRadius / approximateDisplayScale() : mouseSocketRadius;
    auto socket = socketAt (state.patch, std::nullopt, view(), point, radius, &pluginFacts, moduleBoxes());
    if (socket.has_value() && !cableDragActive() && !temporarySelectionTool && userSettings.pointerTool == handTool)
        if (const auto* owner = findModule (state.patch, socket->module);
            owner != nullptr && kindTraits (owner->kind).cornerResized && !owner->minimized)
            if (isOnResizeSquare (*owner, facePoint (*owner, point), &pluginFacts))
                socket.reset();
    if (socket.has_value())
    {
        juce::PopupMenu menu;
        menu.setLookAndFeel (&getLookAndFeel());
        const auto description = describeSocketText (*socket);
        menu.addSectionHeader (description.replace ("\r\n", " | ").replace ("\n", " | "));
        const auto endpoint = *socket;
        const auto token = findModule (state.patch, endpoint.module)->instanceToken;
        juce::Component::SafePointer<PatchCanvas> self (this);
        menu.addItem ("Disconnect", !cablesLocked(), false,
                      [self, endpoint, token]
                      {
                          if (self == nullptr || self->cablesLocked())
                              return;
                          const auto live = self->document.moduleInstanceToken (endpoint.module);
                          if (live.has_value() && *live == token)
                              self->document.disconnectPort (endpoint);
                      });
        return makeMenu (std::move (menu), point);
    }
    // A control: its parameter menu, unless it offers nothing (then the cable, module or group below).
    if (!temporarySelectionTool && userSettings.pointerTool == handTool)
        if (auto menu = parameterContextMenuAt (point); menu.getNumItems() > 0)
        {
            menu.setLookAndFeel (&getLookAndFeel());
            return makeMenu (std::move (menu), point);
        }
    // A cable: "Disconnect".
    if (const auto index = cableAt (point); index >= 0 && index < (int)state.patch.cables.size())
    {
        juce::PopupMenu menu;
        menu.setLookAndFeel (&getLookAndFeel());
        const auto cable = state.patch.cables[(size_t)index];
        juce::Component::SafePointer<PatchCanvas> self (this);
        menu.addItem ("Disconnect", !cablesLocked(), false,
                      [self, cable]
                      {
                          if (self == nullptr || self->cablesLocked())
                              return;
                          const auto state = self->document.currentState();
                          const auto& cables = state.patch.cables;
                          if (const auto found = std::find (cables.begin(), cables.end(), cable); found != cables.end())
                              self->document.disconnect ((int)std::distance (cables.begin(), found));
                      });
        return makeMenu (std::move (menu), point);
    }
    // A module: its menu opens at the release.
    if (const auto moduleId = moduleIdAt (point); moduleId != 0)
    {
        touches.holdModule ({point, moduleId, document.generation.load()});
        touches.dropDeferredPress();
        cancelCableDrag (false);
        repaint();
        return std::nullopt;
    }
    if (const auto groupId = groupAt (point); groupId != 0)
    {
        auto menu = groupContextMenu (groupId);
        menu.setLookAndFeel (&getLookAndFeel());
        return makeMenu (std::move (menu), point);
    }
    return makeMenu ({}, point);
}

void PatchCanvas::PaintLayers::paintSelectionRectangle (juce::Graphics& g)
{
    const auto* running = canvas.runningRubberBand();
    const auto shown = running != nullptr ? running->area() : std::nullopt;
    if (!shown.has_value())
        return;
    const auto& band = *shown;
    const auto accent = juce::Colour (0xfff2ce7c);
    g.setColour (accent.withAlpha ((juce::uint8)0x1a));
    g.fillRect (band);
    g.setColour (accent.withAlpha ((juce::uint8)0xcc));
    g.drawRect (band, 1.0f / std::max (canvas.view().zoom, 0.1f));
}

void PatchCanvas::fillGesturePaintFacts (CanvasPaintState& paintState) const
{
    paintState.pointer = lastPointerPosition;
    const auto* corner = runningCornerResize();
    const auto proposed = corner != nullptr ? corner->proposedCount() : 0;
    paintState.expansionDragModule = proposed != 0 ? corner->resizedModule() : 0;
    paintState.expansionDragCount = proposed;
    paintState.dragInActive = drop.draggedKind().has_value();
    if (drop.draggedKind().has_value())
    {
        const auto v = view();
        paintState.dragInKind = *drop.draggedKind();
        paintState.dragInCorner = plannedDropPosition (*drop.draggedKind(), drop.point()) * v.zoom + v.offset;
    }
}
} // namespace tessivane
