/*
 * Carries a press through movement and release. A drag first passes a filter on which finger owns
 * the pointer, then a distance threshold, and from then on keeps the drop target, the picker hover
 * and the cable end current. The release runs a waiting tap action or connects the cable, and
 * after that clears the press record that drags read. The record is cleared last because the tap
 * test and the decision to close an edit gesture still read it.
 */
#include "canvas/PatchCanvas.h"

// Carrying a press on: the cable a press on a socket or picker entry starts follows the pointer and
// connects where it is released; every other gesture is ended cleanly by the release. Module moves,
// value drags, display drags, pans and rubber bands are not continued here yet.
namespace tessivane
{
namespace
{
constexpr float cableDragThreshold = 4.0f;
} // namespace

void PatchCanvas::mouseDrag (const juce::MouseEvent& event)
{
    auto& g = gesture;
    const int finger = event.source.getIndex();
    // A negative owner lets any finger through. Once a finger owns the pointer, the others return
    // here, before they can overwrite the shared pointer position.
    if (g.pointerOwner >= 0 && g.pointerOwner != finger)
        return;
    g.lastPointerPosition = cableGesture.pointer = event.position;
    if (g.activeTouches.count (finger) != 0)
        g.activeTouches[finger] = event.position;
    if (g.suppressDrag || g.pinchActive)
        return;

    const bool moved = event.position.getDistanceFrom (g.pressPosition) > cableDragThreshold;
    if (moved)
    {
        g.deferredPress.reset();
        g.socketHoldPress.reset();
        if (cablePicker.pendingEntry >= 0)
        {
            const auto entry = cablePicker.pendingEntry;
            // Cleared before the drag starts, so that later move events of the same press cannot
            // start it again.
            cablePicker.pendingEntry = -1;
            startDragFromPickerEntry (entry);
        }
    }
    if (!cableDragSource.has_value())
        return;

    // Stays set for the rest of the drag: moving out 10 pixels and back to 2 still ends as a drag
    // on release.
    if (moved)
        cableDragLive = true;
    if (!cableDragLive)
        return;
    const auto target = cableDropTargetAt (event.position);
    if (target != hoveredDropSocket)
    {
        hoveredDropSocket = target;
        updateHoverCablePicker();
    }
    cableGesture.hoveredSocket = hoveredDropSocket;
    cableLayerImage = {};
    repaint();
}

void PatchCanvas::mouseUp (const juce::MouseEvent& event)
{
    auto& g = gesture;
    const int finger = event.source.getIndex();
    if (const auto held = heldPads.find (finger); held != heldPads.end())
    {
        // Copied first, because erasing the map entry invalidates the iterator the callback
        // arguments come from.
        const auto pad = held->second;
        heldPads.erase (held);
        if (onPadGesture)
            onPadGesture (pad.moduleId, pad.pad, false, pad.token);
    }

    const bool tap = event.position.getDistanceFrom (g.pressPosition) <= cableDragThreshold;
    // The action is taken out of the record before it runs, so it cannot be run twice. A release
    // farther than the threshold drops it on the next line.
    if (g.pendingTouchAction && tap)
        std::exchange (g.pendingTouchAction, nullptr)();
    g.pendingTouchAction = nullptr;

    // A cable whose drag never went live stays attached to the pointer after the release, unless
    // cancelCableOnRelease is set.
    if (cableDragSource.has_value() && cableDragLive)
    {
        const auto target = cableDropTargetAt (event.position);
        if (target.has_value() && *target != *cableDragSource)
            connectCable (*target);
        cancelCableDrag (false);
    }
    else if (cableDragSource.has_value() && cancelCableOnRelease)
        cancelCableDrag (false);

    cablePicker.pendingEntry = -1;
    g.deferredPress.reset();
    g.socketHoldPress.reset();
    g.activeTouches.erase (finger);
    if (g.activeTouches.empty())
    {
        // Noted before the flag is cleared, and only when the last finger lifts; with one of two
        // fingers still down the pinch goes on and keeps blocking drags.
        g.releaseEndedPinch = g.pinchActive;
        g.pinchActive = g.pinchTwoFingers = false;
    }
    if (g.pointerOwner == finger || g.activeTouches.empty())
        g.pointerOwner = -1;

    // Every gesture the press started ends with the release.
    const bool openedGesture = g.resizedModule != 0 || g.movedGroup != 0 || g.resizedGroup != 0 || g.xyDragActive ||
                               g.scrubActive || pressedControl >= 0;
    g.pressedModule = g.resizedModule = g.movedGroup = g.resizedGroup = 0;
    g.xyDragActive = g.scrubActive = g.filterDragActive = false;
    g.moduleMoveArmed = g.moduleMoveAllowed = g.moduleGrabbedByHandle = g.lockToggledByPress = false;
    g.zoomDragActive = g.rubberBandActive = false;
    g.drumModule = g.syncToggleModule = g.choiceModule = 0;
    pressedControl = -1;
    viewPanActive = false;
    if (openedGesture)
        document.endGesture();
    setMouseCursor (juce::MouseCursor::NormalCursor);
    repaint();
}
} // namespace tessivane
