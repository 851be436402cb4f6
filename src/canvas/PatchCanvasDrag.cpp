/*
 * Turns each pointer move into a step of the gesture in progress. mouseDrag is a ladder of early
 * returns: pinches, held pads, stale presses and presses still waiting to become a drag are
 * settled before any running gesture is fed. Once a waiting press has travelled far enough its
 * wait is cleared, and the same event goes on down the ladder, so the move that crosses the
 * threshold is not lost. Gestures get the event as a GesturePointer, and a cable drag may also
 * bring the module under it to the front.
 */
#include "canvas/PatchCanvas.h"
#include "canvas/CableDrag.h"
#include "canvas/LayoutGestures.h"
#include "canvas/RoutedGestures.h"
#include "canvas/ViewGestures.h"

#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"

// The drag: it carries on the gesture the press recorded, in a fixed order, and never looks afresh at
// what lies under the pointer. The gesture router's one gesture (a face gesture, a module or group
// move, a group resize, a corner resize, the rubber band, the view gestures, the cable drag) drags
// itself, the control drag among them.
namespace tessivane
{
namespace
{
constexpr float mouseThreshold = 4.0f;
// Touch thresholds are divided by the display scale before use: at a scale of 2 a finger starts a
// module move after 3 units, while a mouse keeps its full 4.
constexpr float touchMoveThreshold = 6.0f;
constexpr float pinchSpread = 8.0f;

// The framework's drag distance: whole pixels from the press.
int dragDistance (const juce::MouseEvent& event)
{
    return event.getDistanceFromDragStart();
}
} // namespace

//==============================================================================
void PatchCanvas::mouseDrag (const juce::MouseEvent& event)
{
    const int finger = event.source.getIndex();
    const auto scale = approximateDisplayScale();
    cableLayerState.pointAt (event.position);

    // Step 1: a finger of a pinch zooms the view.
    if (event.source.isTouch())
    {
        auto* pinch = gestures.find<Pinch>();
        // While pads are held, a pinch finger must travel 8 / scale from its press before it
        // counts, so a slight slide while playing neither zooms nor releases the notes.
        if (pinch != nullptr && !heldPads().empty() &&
            juce::roundToInt (event.position.getDistanceFrom (event.mouseDownPosition)) < pinchSpread / scale)
            return;
        // The new position is recorded before the pinch reads both fingers, so the zoom follows
        // this event and not the one before.
        touches.fingerMoved (finger, event.position);
        if (pinch != nullptr && pinch->zoomsWith (finger))
        {
            const auto a = touches.fingerAt (pinch->firstFinger());
            const auto b = touches.fingerAt (pinch->secondFinger());
            // The pinch's zoom lets go of the pads the fingers held.
            if (a.has_value() && b.has_value() && pinch->follow (*a, *b))
                playPadsOff (padsHeld.releaseAll());
        }
        // While a pinch exists every touch ends here, even that of a finger that does not zoom, so
        // no other gesture can run beside it.
        if (pinch != nullptr)
            return;
    }
    if (modulePress.lockToggled)
        return;

    // The batch lasts until the function returns by whichever path, so it spans the document edits
    // of all the steps below.
    const ScopedUpdateBatch batch (document);
    if (padsHeld.heldBy (finger))
        return;
    if (touches.ignores (finger))
        return;
    // This comes before every step that relies on what the press recorded, as the module it names
    // may since have gone or changed.
    if (isPressStale())
    {
        resetInteractionState (true, false);
        return;
    }
    if (touches.holdTaken())
        return;
    // Feeding the note does not end the event: a control that stays armed takes played notes and
    // goes on being dragged.
    if (armedNote.has_value() && armedNote->keepArmed)
        feedArmedNote();
    if (touches.socketHold() != nullptr)
    {
        if (event.position.getDistanceFrom (touches.socketHold()->position) <= mouseThreshold / scale)
            return;
        touches.dropSocketHold();
    }
    if (touches.deferredPress() != nullptr)
    {
        if (!deferredPressThresholdPassed (event.position))
            return;
        // The stored press is handled now, so the checks below see the state it leaves and this
        // same move can continue it.
        replayDeferredPress();
    }
    if (cablePicker.entryHeld())
    {
        const auto threshold = pressedFromTouch ? mouseThreshold / scale : mouseThreshold;
        // The distance is in whole pixels and the test is strict: with a mouse, 4 px still counts
        // as a click and 5 px starts the drag.
        if (!((float)dragDistance (event) > threshold))
            return;
        startDragFromPickerEntry (cablePicker.takeHeldEntry());
    }
    if (cornerResizeRunning())
    {
        gestures.drag (pointerOf (event));
        return;
    }
    if (modulePress.readout >= 0)
    {
        const auto moved = event.position.getDistanceFrom (pressPosition);
        if (moved < (pressedFromTouch ? touchMoveThreshold / scale : mouseThreshold))
            return;
        modulePress.readout = -1;
    }
    if (modulePress.selectionTouch != 0)
        return;
    if (faceGestureIgnores (finger))
        return;
    lastPointerPosition = event.position;
    if (runningFaceGesture() != nullptr)
    {
        gestures.drag (pointerOf (event));
        dropFaceIfOver();
        return;
    }

    // The zoom tool's drag; a module or group frame moved, a group frame resized.
    if (zoomDragRunning() || gestures.find<LayoutGesture>() != nullptr)
    {
        gestures.drag (pointerOf (event));
        return;
    }
    if (rubberBandRunning())
    {
        gestures.drag (pointerOf (event));
        return;
    }
    if (viewPanRunning())
    {
        gestures.drag (pointerOf (event));
        return;
    }
    // A failed start ends the event. A successful one cancels any cable drag, so this event passes
    // the cable branch and already moves the module.
    if (modulePress.moveArmed && !startModuleMove (event))
        return;
    if (cableDragActive())
    {
        dragCable (event);
        return;
    }
    // The module move this event started.
    if (gestures.find<ModuleMove>() != nullptr)
    {
        gestures.drag (pointerOf (event));
        return;
    }
    if (gestures.find<ControlDrag>() != nullptr)
    {
        gestures.drag (pointerOf (event));
        return;
    }
    syncCanvasState();
    repaint();
}

GesturePointer PatchCanvas::pointerOf (const juce::MouseEvent& event) const
{
    GesturePointer pointer;
    pointer.position = event.position;
    pointer.pressPosition = pressPosition;
    pointer.travelled = dragDistance (event);
    pointer.shift = event.mods.isShiftDown();
    pointer.time = (double)event.eventTime.toMilliseconds();
    pointer.finger = event.source.getIndex();
    pointer.moved = event.mouseWasDraggedSinceMouseDown();
    return pointer;
}

bool PatchCanvas::isPressStale() const
{
    // Id 0 means the press was on no module, so there is no instance token to compare, only the
    // document's generation.
    const auto moduleId = pressOrigin.moduleId;
    return pressOrigin.voidedBy (document.generation.load(),
                                 moduleId != 0 ? document.moduleInstanceToken (moduleId) : std::nullopt);
}

bool PatchCanvas::deferredPressThresholdPassed (juce::Point<float> position) const
{
    const auto& stored = *touches.deferredPress();
    const auto at = stored.position;
    // The base distance depends on what was pressed: 4 on a picker entry, which is asked first, 6
    // on a control, 8 elsewhere. On a control at a scale of 2 the finger must move more than 3
    // units.
    float threshold = 8.0f;
    if (cablePicker.entryAt (at) >= 0)
        threshold = 4.0f;
    else if (const auto* module = findModule (state.patch, moduleIdAt (at));
             module != nullptr && controlAt (*module, at) >= 0)
        threshold = 6.0f;
    return position.getDistanceFrom (at) > threshold / approximateDisplayScale();
}

void PatchCanvas::resyncShowingChanges (const std::function<void()>& edit)
{
    edit();
    // The old patch is moved out to be compared with the new one, so state.patch holds nothing
    // dependable until syncCanvasState fills it again.
    auto previous = std::move (state.patch);
    syncCanvasState();
    repaintPatchChanges (previous);
}

bool PatchCanvas::startModuleMove (const juce::MouseEvent& event)
{
    const auto moved = event.position.getDistanceFrom (pressPosition);
    if (moved < (pressedFromTouch ? touchMoveThreshold / approximateDisplayScale() : mouseThreshold))
        return false;
    // Disarmed before the lookup, so if the module has gone the start is not tried again on every
    // later move.
    modulePress.moveArmed = false;
    // The press had also caught a cable. Moving settles it for the module, which is selected
    // before the starting positions are gathered below, since those depend on the selection.
    if (modulePress.cable.has_value())
    {
        modulePress.cable.reset();
        selectClickedModule (modulePress.module);
    }
    const auto* module = findModule (state.patch, modulePress.module);
    if (module == nullptr)
        return false;
    if (cableDragActive())
        cancelCableDrag (false);
    clearInsertionPlan();
    drop.allowPlan();

    // The pressed module moves, and the selection with it when the pressed module is selected.
    std::map<int, juce::Point<float>> starts{{module->id, {module->x, module->y}}};
    // The pressed module is already in the map, and emplace leaves its entry as it is.
    if (selection().count (module->id) != 0)
        for (const auto& other : state.patch.modules)
            if (selection().count (other.id) != 0)
                starts.emplace (other.id, juce::Point<float> (other.x, other.y));
    gestures.start (std::make_unique<ModuleMove> (layoutGestureHost(), module->id, std::move (starts)));
    document.beginGesture();
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    return true;
}

void PatchCanvas::dragCable (const juce::MouseEvent& event)
{
    // The cable follows the pointer even while a click waits for its release (a tapped cable waits for
    // its second socket while a switch is pressed).
    if (auto* cable = gestures.find<CableDragGesture>())
        cable->drag (pointerOf (event));
    cableLayerState.hoverSocket (cableDropTargetAt (event.position));
    if (cableDragLive())
    {
        // A hovered socket decides which module to raise; the one under the pointer counts only
        // when there is no such socket.
        const auto target = hoveredSocketEndpoint();
        // Raising changes which module lies on top, so the drop target is looked up again.
        if (raiseModuleIfCovered (target.has_value() ? target->module : moduleIdAt (event.position)))
            cableLayerState.hoverSocket (cableDropTargetAt (event.position));
        updateHoverCablePicker();
    }
    repaintDraggedCable();
}

// Later modules in the list count as lying above earlier ones, so only those after the found one
// are tested. The overlap must have both width and height: boxes spanning 0 to 100 and 100 to 200
// merely touch and cover nothing. Returns true only if the order was changed.
bool PatchCanvas::raiseModuleIfCovered (int moduleId)
{
    const auto& modules = state.patch.modules;
    const auto box = [this] (const Module& module)
    {
        const auto size = moduleDisplaySize (module, &pluginFacts);
        const auto s = faceScale (module.kind);
        return juce::Rectangle<float> (module.x, module.y, size.width * s, size.height * s);
    };
    const auto found =
        std::find_if (modules.begin(), modules.end(), [moduleId] (const Module& m) { return m.id == moduleId; });
    if (found == modules.end())
        return false;
    const auto area = box (*found);
    const bool covered = std::any_of (found + 1, modules.end(),
                                      [&] (const Module& later)
                                      {
                                          const auto overlap = area.getIntersection (box (later));
                                          return overlap.getWidth() > 0.0f && overlap.getHeight() > 0.0f;
                                      });
    if (!covered)
        return false;
    document.reorderModules ({moduleId}, true);
    changeListenerCallback (nullptr);
    return true;
}

void PatchCanvas::replayDeferredPress()
{
    // The touch flag comes from the stored press, not from the event that triggers the replay.
    touches.replayDeferred ([this] (const juce::MouseEvent& stored) { handleMouseDown (stored, stored.source.isTouch()); });
}
} // namespace tessivane
