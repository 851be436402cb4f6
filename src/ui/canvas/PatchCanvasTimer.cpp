/*
 * Carries the canvas's states that move on with time. The tick comes from the canvas's own timer
 * or from a shared pace, which runs timerCallback only when something watched has changed or
 * hasTimedStates reports a state in progress. The step methods then compare deadlines with the
 * time they are given, clear what has run out and repaint just the area concerned. A touch hold is
 * settled in takeTouchHoldMenu, which returns the menu for runTimedStates to show.
 */
#include "ui/canvas/CornerResize.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"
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
// What the shared pace watches.
CanvasTickPace::Words tickWordsOf (const PatchCanvas& canvas)
{
    const auto& preview = canvas.previewState();
    const auto& document = canvas.patchDocument();
    CanvasTickPace::Words words;
    words.liveSequence = preview.sequence.load (std::memory_order_acquire);
    words.modWheelChanges = preview.modWheelChanges.load();
    words.morphProgress = preview.morphProgress.load();
    words.documentChanges = document.changeCount.load();
    words.documentGeneration = document.generation.load();
    words.audioRunning = preview.audioRunning.load();
    words.mpeEnabled = canvas.editorCommands().isMpeEnabled();
    words.bypassLevel = preview.bypassLevel.load();
    return words;
}

constexpr float mouseSocketRadius = 12.0f, touchSocketRadius = 22.0f;
} // namespace

// Hands the tick to the shared pace. Render quality 2 keeps the canvas's own timer, and
// sharedPaceTicked then returns without doing anything, so the canvas is not ticked from both
// sides.
void PatchCanvas::followSharedPace()
{
    parts->followsSharedPace = true;
    if (parts->userSettings.renderQuality != 2)
        stopTimer();
}

void PatchCanvas::sharedPaceTicked()
{
    // A change of render quality starts the canvas's own timer at that quality's interval: the fast
    // one keeps it, any other gives the tick back to the shared pace.
    if (!parts->followsSharedPace || parts->userSettings.renderQuality == 2)
        return;
    stopTimer();
    const auto time = now();
    // Called on every shared tick that gets this far, before the decision below, so the engine's
    // blocks are followed even when the tick itself is left out.
    const bool liveDue = parts->live.followEngineBlocks (preview, time);
    if (!parts->tickPace.due (tickWordsOf (*this), time, liveDue || hasTimedStates()))
        return;
    // timerCallback does not have to run a live pass. Comparing the count tells whether it did;
    // otherwise the results of an earlier pass would be reported to the pace as new.
    const auto passes = parts->live.passes();
    timerCallback();
    const bool passRan = parts->live.passes() != passes;
    parts->tickPace.ran (time, passRan && (parts->live.intake().tick.freshCopy || !parts->live.repaints().empty() ||
                                           parts->live.settling()));
}

// Stops the timer while the canvas rests and starts it again afterwards, unless the shared pace
// supplies the tick. The repaint brings the picture up to date after the rest.
void PatchCanvas::restOffScreen (bool resting)
{
    if (resting)
    {
        stopTimer();
        return;
    }
    if (!parts->followsSharedPace || parts->userSettings.renderQuality == 2)
        startTimer (parts->userSettings.renderQuality == 2 ? fastTimerIntervalMs : timerIntervalMs);
    repaint();
}

// A state that ends or moves by time alone must be named here: tickWordsOf sees no change for it,
// so on the shared pace its tick could be left out and, for example, a flash would stay lit.
bool PatchCanvas::hasTimedStates() const
{
    // Presses, holds and gestures, which end at a deadline or follow the pointer between its events.
    if (parts->armedNote.has_value() || parts->resetFlash.module != 0 || parts->touches.deferredPress() != nullptr ||
        parts->touches.socketHold() != nullptr || parts->touches.fingersDown() != 0 || parts->gestures.isRunning() ||
        parts->gestures.find<WheelEdit>() != nullptr || runningFaceGesture() != nullptr || cableDragLive() ||
        juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
        return true;
    // Marks that go after a while, and what animates by itself.
    if (parts->radar->revealUntil() > 0.0 || parts->flashedParameter.module != 0 ||
        !parts->highlightedMacroTargets.empty() || !parts->model.unlockMarks().empty() || cableFlashDeadline() > 0.0 ||
        !parts->touchReadoutArea.isEmpty() || parts->openValueEdit.has_value() || helpPreviewActive() ||
        (signalFlowShown() && !parts->cableLayerState.layout().cableGeometries.empty()))
        return true;
    // Hosted plug-ins load, show their views and report their latency in their own time.
    return !parts->hostEditors.empty() || !parts->hostViews.overlayRegion().isEmpty() ||
           parts->model.holdsHostedPlugins();
}

void PatchCanvas::runEngineFedStates()
{
    // A note armed without keepArmed is not fed from here.
    if (parts->armedNote.has_value() && parts->armedNote->keepArmed)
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
    // The exchange clears the module first, so the flash ends once. If the module has been deleted
    // meanwhile, the area is empty and nothing is repainted.
    if (parts->resetFlash.module != 0 && time >= parts->resetFlash.until)
        if (const auto area = resetButtonArea (std::exchange (parts->resetFlash.module, 0)); !area.isEmpty())
            repaint (area);
    if (parts->radar->endRevealIfDue (time))
        updateRadar();
    expireUnlockMarks();
    // The pair holds the position first and the menu second. It is shown only after
    // takeTouchHoldMenu has finished changing the touch state.
    if (auto menu = takeTouchHoldMenu (time))
        showCanvasPopupMenu (std::move (menu->second), menu->first);
    closeRestedWheelEdit (time);
    if (parts->flashedParameter.module != 0 && time >= parts->flashedParameter.until)
        repaintModulePanel (std::exchange (parts->flashedParameter, {}).module);
    if (auto* face = runningFaceGesture())
        face->tick (time);
}

// Brings the snapshot weights up to date and repaints the rows of the slots whose weight changed.
// Returns how many did: if two weights moved, two slots are repainted and the result is 2.
int PatchCanvas::refreshSnapshotWeights()
{
    // The old weights are copied first because update() overwrites them.
    std::array<float, SnapshotMorphView::slotCount> before;
    for (int slot = 0; slot < SnapshotMorphView::slotCount; ++slot)
        before[(size_t)slot] = parts->snapshotMorphView.weight (slot);
    const auto recall = document.getMorphRecord();
    if (!parts->snapshotMorphView.update (document, preview.morphProgress.load(), recall.version,
                                          state.selectedSnapshot))
        return 0;
    int changed = 0;
    for (int slot = 0; slot < SnapshotMorphView::slotCount; ++slot)
        if (const auto weight = parts->snapshotMorphView.weight (slot); !(weight == before[(size_t)slot]))
        {
            repaintSnapshotSlotRows (slot);
            ++changed;
        }
    return changed;
}

// The part of the canvas to repaint for a Reset button's flash, with a margin of 2 around the
// button. Empty if the module is gone or its kind has no such button, which callers have to check.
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

// Repaints the modules that show the MPE state, but only when it differs from what was last shown.
// Returns the number repainted; bypassed and minimized modules are passed over.
int PatchCanvas::updateMpeOffMark()
{
    const bool off = !editorCommands().isMpeEnabled();
    if (off == parts->mpeOffShown)
        return 0;
    parts->mpeOffShown = off;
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
    // Taken on each step of a live drag, even if no scrolling follows, so that the next interval
    // does not include the time the pointer spent away from the edge.
    const auto dt = cableEdgeScrollInterval (time);

    auto area = getLocalBounds().toFloat();
    // Left of the inset's width the upper edge lies below the inset, elsewhere at the top of the
    // canvas. With an inset 300 wide and 40 high, a pointer at x 200 scrolls near y 40, one at x
    // 500 near y 0. The smaller value keeps a low canvas from being trimmed by more than its
    // height.
    if (parts->lastPointerPosition.x < (float)parts->topInsetWidth)
        area = area.withTrimmedTop ((float)std::min (parts->topInset, getHeight()));
    const auto scale = approximateDisplayScale();
    const auto direction = edgeScrollDirection (area, parts->lastPointerPosition, scale);
    const auto offset = edgeScrollOffset (direction, dt, scale);
    if (offset.isOrigin())
        return;
    // Tested only once a scroll is due: a stale press ends the interaction instead of moving the
    // view further.
    if (isPressStale())
    {
        resetInteractionState ({.controlGestures = true});
        return;
    }
    document.setViewTransform (true, view().offset + offset, view().zoom);
    // Called directly rather than awaited, so the canvas handles the new view before the socket
    // under the pointer is looked up.
    changeListenerCallback (nullptr);
    if (cableDragActive())
    {
        // The canvas moved under a pointer that may be still, so the hovered socket has to be
        // found again without a mouse event.
        parts->cableLayerState.hoverSocket (cableDropTargetAt (parts->lastPointerPosition));
        updateHoverCablePicker();
    }
}

// Decides what a finger held long enough means. The first match wins, in this order: socket,
// control, cable, module, group. Returns no menu when the hold is not due, when it acts at once
// (empty background, a curve point), when a module's menu has to wait for the release, or when
// there is nothing to offer.
std::optional<std::pair<juce::Point<float>, juce::PopupMenu>> PatchCanvas::takeTouchHoldMenu (double time)
{
    if (!parts->touches.holdDue (time))
        return std::nullopt;
    // A cable picker that was not opened by a drag keeps the press; the hold is not taken and
    // stays pending.
    if (parts->touches.deferredPress() != nullptr && parts->cablePicker.isOpen() && !parts->cablePicker.openedByDrag())
        return std::nullopt;
    if (isPressStale())
    {
        resetInteractionState ({.controlGestures = true});
        return std::nullopt;
    }
    if (parts->armedNote.has_value())
    {
        parts->armedNote.reset();
        repaint();
    }

    juce::Point<float> point;
    // A due hold is either a socket hold or a deferred press, so without the first the second is
    // read directly.
    if (parts->touches.socketHold() != nullptr)
        point = parts->touches.socketHold()->position;
    else
    {
        point = parts->touches.deferredPress()->position;
        if (isEmptyBackgroundAt (point))
        {
            // The zoom tool stays chosen, unless the selection tool is only on for the moment. In
            // either case the press is replayed below, so the finger can go straight on to a drag
            // with the tool now active.
            if (parts->temporarySelectionTool || parts->userSettings.pointerTool != zoomTool)
            {
                setPointerTool (selectionTool);
                showStatus ("Selection: drag on the background to select modules, or tap modules to add or remove "
                            "them. Double-tap the background to search.");
            }
            replayDeferredPress();
            return std::nullopt;
        }
    }
    // The hold is used up before its target is looked for, so the next tick does not find it due
    // again.
    parts->touches.takeHold();
    parts->lastPointerPosition = point;
    // A finger held on an inner point of a CV Shaper's curve takes the point away, as a Ctrl-click does.
    if (parts->touches.socketHold() == nullptr && removeCvShaperPointAt (point))
    {
        parts->touches.dropDeferredPress();
        return std::nullopt;
    }

    // Open overlays are dismissed even when the menu turns out empty; such a menu is then returned
    // as none.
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
    const auto radius = parts->pressedFromTouch ? touchSocketRadius / approximateDisplayScale() : mouseSocketRadius;
    // A touch searches a wider area that shrinks with the display scale: 22 at scale 1, 11 at
    // scale 2. Any other press uses 12 throughout.
    auto socket = socketAt (state.patch, std::nullopt, view(), point, radius, &parts->pluginFacts, moduleBoxes());
    // With the hand tool, the resize square in a module's corner goes before a socket within
    // reach, so that the hold falls through to the choices below. This applies only to kinds
    // resized by their corner and not while minimized.
    if (socket.has_value() && !cableDragActive() && !parts->temporarySelectionTool &&
        parts->userSettings.pointerTool == handTool)
        if (const auto* owner = findModule (state.patch, socket->module);
            owner != nullptr && kindTraits (owner->kind).cornerResized && !owner->minimized)
            if (isOnResizeSquare (*owner, facePoint (*owner, point), &parts->pluginFacts))
                socket.reset();
    if (socket.has_value())
    {
        juce::PopupMenu menu;
        menu.setLookAndFeel (&getLookAndFeel());
        const auto description = describeSocketText (*socket);
        menu.addSectionHeader (description.replace ("\r\n", " | ").replace ("\n", " | "));
        const auto endpoint = *socket;
        // The socket was found in this same patch, so its module exists. The token identifies the
        // module itself, since the id alone could belong to another one by the time the item is
        // chosen.
        const auto token = findModule (state.patch, endpoint.module)->instanceToken;
        juce::Component::SafePointer<PatchCanvas> self (this);
        menu.addItem ("Disconnect", !cablesLocked(), false,
                      [self, endpoint, token]
                      {
                          // The item was enabled when the menu was built; the canvas may have gone
                          // or the cables been locked while it was open.
                          if (self == nullptr || self->cablesLocked())
                              return;
                          const auto live = self->document.moduleInstanceToken (endpoint.module);
                          if (live.has_value() && *live == token)
                              self->document.disconnectPort (endpoint);
                      });
        return makeMenu (std::move (menu), point);
    }
    // A control: its parameter menu, unless it offers nothing (then the cable, module or group below).
    if (!parts->temporarySelectionTool && parts->userSettings.pointerTool == handTool)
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
        // The cable is kept by value, not by index. If an earlier cable is removed while the menu
        // is open, index 5 becomes 4, so the action searches the document's current list and does
        // nothing if the cable is no longer there.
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
        // The generation is stored along with the point and module, so the release can tell
        // whether the document has changed since the hold.
        parts->touches.holdModule ({point, moduleId, document.generation.load()});
        parts->touches.dropDeferredPress();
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
    // Nothing lies under the finger: the empty menu yields no result, but the overlays are still
    // dismissed.
    return makeMenu ({}, point);
}

void PatchCanvas::PaintLayers::paintSelectionRectangle (juce::Graphics& g)
{
    const auto* running = canvas.runningRubberBand();
    // A running band may have no area yet, and then nothing is drawn.
    const auto shown = running != nullptr ? running->area() : std::nullopt;
    if (!shown.has_value())
        return;
    const auto& band = *shown;
    const auto accent = juce::Colour (0xfff2ce7c);
    g.setColour (accent.withAlpha ((juce::uint8)0x1a));
    g.fillRect (band);
    g.setColour (accent.withAlpha ((juce::uint8)0xcc));
    // The line is one pixel wide whatever the zoom: at zoom 2 it is 0.5 canvas units. The lower
    // limit of 0.1 prevents a division by zero and keeps the line at 10 units or less.
    g.drawRect (band, 1.0f / std::max (canvas.view().zoom, 0.1f));
}

void PatchCanvas::fillGesturePaintFacts (CanvasPaintState& paintState) const
{
    paintState.pointer = parts->lastPointerPosition;
    const auto* corner = runningCornerResize();
    // A resize that proposes no count is passed on as no resize at all: module and count are both
    // 0.
    const auto proposed = corner != nullptr ? corner->proposedCount() : 0;
    paintState.expansionDragModule = proposed != 0 ? corner->resizedModule() : 0;
    paintState.expansionDragCount = proposed;
    paintState.dragInActive = parts->drop.draggedKind().has_value();
    // Kind and corner are filled in only during such a drag, so dragInActive has to be checked
    // before they are read. The corner is turned back into view pixels: (100, 50) at zoom 2 with
    // offset (10, 20) becomes (210, 120).
    if (parts->drop.draggedKind().has_value())
    {
        const auto v = view();
        paintState.dragInKind = *parts->drop.draggedKind();
        paintState.dragInCorner =
            plannedDropPosition (*parts->drop.draggedKind(), parts->drop.point()) * v.zoom + v.offset;
    }
}
} // namespace tessivane
