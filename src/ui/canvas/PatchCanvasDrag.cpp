/*
 * Turns mouse and touch drag events into a plain pointer record and answers the questions a
 * pending press asks before it may become a gesture. The answers come from state the canvas shares
 * through parts: tracked fingers, held pads, the cable picker, the armed note and the origin of
 * the press. A "keeps" answer is true while a hold still waits; once the pointer has gone far
 * enough, the hold is dropped or acted on and the answer is false. Module moves, cable following
 * and replayed presses end here too, each leaving the canvas in step with the document before
 * later steps read it.
 */
#include "ui/canvas/CableDrag.h"
#include "ui/canvas/CanvasPressHost.h"
#include "ui/canvas/LayoutGestures.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"
#include "ui/canvas/RoutedGestures.h"
#include "ui/canvas/ViewGestures.h"

#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"

// The drag: the router carries it to the pending press and then to the gesture the press started (a face
// gesture, a module or group move, a group resize, a corner resize, the rubber band, the view gestures,
// the cable drag, the control drag), never looking afresh at what lies under the pointer; a drag that
// no gesture takes only brings the canvas in step with the document.
namespace tessivane
{
namespace
{
// These are screen distances. Where a touch uses one, it is divided by the display scale, so at
// scale 2 a finger starts a move after 3 units instead of 6.
constexpr float mouseThreshold = 4.0f;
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
    // Noted before the router runs, so the cable layer knows the pointer even when no gesture
    // takes the drag.
    parts->cableLayerState.pointAt (event.position);
    const ScopedUpdateBatch batch (document);
    if (!parts->gestures.drag (pointerOf (event)))
        dragOverNothing();
    // A face gesture that ended itself in its drag (its module went) lets the pointer go.
    dropFaceIfOver();
}

void PatchCanvas::dragOverNothing()
{
    syncCanvasState();
    repaint();
}

//==============================================================================
// The pending press's questions, in the order a drag asks them (ui/canvas/PendingPress.h).

bool PatchCanvas::PressHost::pinchTakes (const GesturePointer& pointer)
{
    if (!pointer.touch)
        return false;
    auto& tracker = canvas.parts->touches;
    auto* pinch = canvas.parts->gestures.find<Pinch>();
    // While pads are held, a small finger movement is swallowed before the tracker hears of it, so
    // playing a pad does not zoom. At display scale 2 the limit is 4: a travel of 3 stops here, a
    // travel of 4 goes on.
    if (pinch != nullptr && !canvas.parts->padsHeld.empty() &&
        pointer.travelled < pinchSpread / canvas.approximateDisplayScale())
        return true;
    // The tracker must have the new position before the pinch reads both fingers below.
    tracker.fingerMoved (pointer.finger, pointer.position);
    if (pinch != nullptr && pinch->zoomsWith (pointer.finger))
    {
        const auto a = tracker.fingerAt (pinch->firstFinger());
        const auto b = tracker.fingerAt (pinch->secondFinger());
        // The pinch's zoom lets go of the pads the fingers held.
        if (a.has_value() && b.has_value() && pinch->follow (*a, *b))
            canvas.parts->playPadsOff (canvas.parts->padsHeld.releaseAll());
    }
    // While a pinch runs it takes every touch drag that gets this far, also from a finger that
    // does not zoom.
    return pinch != nullptr;
}

bool PatchCanvas::PressHost::fingerTaken (int finger) const
{
    return canvas.parts->padsHeld.heldBy (finger) || canvas.parts->touches.ignores (finger);
}

bool PatchCanvas::PressHost::endIfStale()
{
    if (!canvas.isPressStale())
        return false;
    // The press belongs to a document state that is gone, so control gestures are reset with the
    // rest and nothing is written from it.
    canvas.resetInteractionState ({.controlGestures = true});
    return true;
}

bool PatchCanvas::PressHost::touchHoldTaken() const
{
    return canvas.parts->touches.holdTaken();
}

void PatchCanvas::PressHost::feedArmedNote()
{
    // PatchCanvas::feedArmedNote dereferences the armed note unchecked, so it must be known to
    // exist here. A note that does not stay armed is not fed by a drag.
    if (canvas.parts->armedNote.has_value() && canvas.parts->armedNote->keepArmed)
        canvas.feedArmedNote();
}

bool PatchCanvas::PressHost::socketHoldKeeps (juce::Point<float> position)
{
    auto& tracker = canvas.parts->touches;
    if (tracker.socketHold() == nullptr)
        return false;
    // The limit itself still keeps the hold: at display scale 2, a distance of 2 keeps it and 2.1
    // ends it. Once dropped, coming back to the start does not bring it back.
    if (position.getDistanceFrom (tracker.socketHold()->position) <= mouseThreshold / canvas.approximateDisplayScale())
        return true;
    tracker.dropSocketHold();
    return false;
}

bool PatchCanvas::PressHost::deferredPressKeeps (juce::Point<float> position)
{
    if (canvas.parts->touches.deferredPress() == nullptr)
        return false;
    if (!canvas.deferredPressThresholdPassed (position))
        return true;
    // The stored press is carried out first, so the drag that goes on finds whatever that press
    // started.
    canvas.replayDeferredPress();
    return false;
}

bool PatchCanvas::PressHost::pickerPlugKeeps (const GesturePointer& pointer)
{
    auto& picker = canvas.parts->cablePicker;
    if (!picker.entryHeld())
        return false;
    const auto threshold =
        canvas.parts->pressedFromTouch ? mouseThreshold / canvas.approximateDisplayScale() : mouseThreshold;
    // The travel is a whole number and must exceed the threshold, so a mouse pulls the plug out at
    // 5, not at 4.
    if (!((float)pointer.travelled > threshold))
        return true;
    canvas.startDragFromPickerEntry (picker.takeHeldEntry());
    return false;
}

bool PatchCanvas::PressHost::cornerResizeRuns() const
{
    return canvas.cornerResizeRunning();
}

float PatchCanvas::PressHost::moveThreshold() const
{
    return canvas.parts->pressedFromTouch ? touchMoveThreshold / canvas.approximateDisplayScale() : mouseThreshold;
}

bool PatchCanvas::PressHost::faceIgnores (int finger) const
{
    return canvas.faceGestureIgnores (finger);
}

void PatchCanvas::PressHost::pointerAt (juce::Point<float> position)
{
    // A note played into a held control restarts its drag from this position.
    canvas.parts->lastPointerPosition = position;
}

bool PatchCanvas::PressHost::startModuleMove()
{
    return canvas.startModuleMove();
}

GesturePointer PatchCanvas::pointerOf (const juce::MouseEvent& event) const
{
    GesturePointer pointer;
    pointer.position = event.position;
    // This is the canvas's own press position, which a played note can move to the current
    // pointer. The travel below still counts from where the event's own drag began.
    pointer.pressPosition = parts->pressPosition;
    pointer.travelled = dragDistance (event);
    pointer.shift = event.mods.isShiftDown();
    pointer.time = (double)event.eventTime.toMilliseconds();
    pointer.finger = event.source.getIndex();
    pointer.moved = event.mouseWasDraggedSinceMouseDown();
    pointer.touch = event.source.isTouch();
    return pointer;
}

bool PatchCanvas::isPressStale() const
{
    // Module id 0 means the press was on no module, so there is no instance token to compare.
    const auto moduleId = parts->pressOrigin.moduleId;
    return parts->pressOrigin.voidedBy (document.generation.load(),
                                        moduleId != 0 ? document.moduleInstanceToken (moduleId) : std::nullopt);
}

bool PatchCanvas::deferredPressThresholdPassed (juce::Point<float> position) const
{
    // A deferred press must exist; deferredPressKeeps checks that before calling.
    const auto& stored = *parts->touches.deferredPress();
    const auto at = stored.position;
    float threshold = 8.0f;
    // What lay under the stored press decides the distance, not what the finger is over now. A
    // picker entry wins over a control. At display scale 2 the limits are 2 for an entry, 3 for a
    // control and 4 elsewhere.
    if (parts->cablePicker.entryAt (at) >= 0)
        threshold = 4.0f;
    else if (const auto* module = findModule (state.patch, moduleIdAt (at));
             module != nullptr && controlAt (*module, at) >= 0)
        threshold = 6.0f;
    return position.getDistanceFrom (at) > threshold / approximateDisplayScale();
}

void PatchCanvas::resyncShowingChanges (const std::function<void()>& edit)
{
    // The edit runs while the old patch is still in place. The patch is then moved out for the
    // comparison, so nothing may read it until the sync has filled it again.
    edit();
    auto previous = std::move (state.patch);
    syncCanvasState();
    repaintPatchChanges (previous);
}

bool PatchCanvas::startModuleMove()
{
    // This comes before the selection is read below, because selecting the module can change which
    // modules move along.
    if (parts->modulePress.cable.has_value())
    {
        parts->modulePress.cable.reset();
        selectClickedModule (parts->modulePress.module);
    }
    const auto* module = findModule (state.patch, parts->modulePress.module);
    if (module == nullptr)
        return false;
    if (cableDragActive())
        cancelCableDrag (false);
    clearInsertionPlan();
    parts->drop.allowPlan();

    // The pressed module moves, and the selection with it when the pressed module is selected.
    std::map<int, juce::Point<float>> starts{{module->id, {module->x, module->y}}};
    // With module 3 pressed and 3 and 5 selected, both move; with only 5 selected, 3 moves alone.
    // The pressed module is already in the map, so emplace leaves its entry as it is.
    if (selection().count (module->id) != 0)
        for (const auto& other : state.patch.modules)
            if (selection().count (other.id) != 0)
                starts.emplace (other.id, juce::Point<float> (other.x, other.y));
    parts->gestures.start (std::make_unique<ModuleMove> (layoutGestureHost(), module->id, std::move (starts)));
    // Opens the undo step for the whole move. Cancelling the move closes it again.
    document.beginGesture();
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
    return true;
}

void PatchCanvas::followDraggedCable (juce::Point<float> position)
{
    // The cable follows the pointer even while a click waits for its release (a tapped cable waits for
    // its second socket while a switch is pressed): the router drags the waiting cable then.
    parts->cableLayerState.hoverSocket (cableDropTargetAt (position));
    if (cableDragLive())
    {
        // The socket under the pointer names the module to raise; without one, the module under
        // the pointer does. Raising changes which module is on top, so the drop target is looked
        // up again afterwards.
        const auto target = hoveredSocketEndpoint();
        if (raiseModuleIfCovered (target.has_value() ? target->module : moduleIdAt (position)))
            parts->cableLayerState.hoverSocket (cableDropTargetAt (position));
        updateHoverCablePicker();
    }
    repaintDraggedCable();
}

// Brings a module to the front only if a later one in the list overlaps it, and returns true only
// when the order has changed.
bool PatchCanvas::raiseModuleIfCovered (int moduleId)
{
    const auto& modules = state.patch.modules;
    const auto box = [this] (const Module& module)
    {
        const auto size = moduleDisplaySize (module, &parts->pluginFacts);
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
                                          // Panels that merely touch do not count: one ending at x
                                          // 100 and another starting there overlap with width 0.
                                          return overlap.getWidth() > 0.0f && overlap.getHeight() > 0.0f;
                                      });
    if (!covered)
        return false;
    // The listener is called directly so the canvas has the new order before the caller searches
    // again. The iterator found above must not be used after this.
    document.reorderModules ({moduleId}, true);
    changeListenerCallback (nullptr);
    return true;
}

void PatchCanvas::replayDeferredPress()
{
    // The stored event goes through the normal press handling, with touch or mouse taken from the
    // event itself.
    parts->touches.replayDeferred ([this] (const juce::MouseEvent& stored)
                                   { handleMouseDown (stored, stored.source.isTouch()); });
}
} // namespace tessivane
