/*
 * Decides, drag by drag, whether a press still keeps the pointer. `holds` goes through the host's
 * checks and the press's own marks in a fixed order: true keeps the drag here, false lets it go
 * on. The `take` methods return a mark and reset it in one step, so a second call finds nothing.
 */
#include "ui/canvas/PendingPress.h"

#include <utility>

namespace tessivane
{
bool PendingPress::holds (const GesturePointer& pointer)
{
    // What keeps the pointer for good, then what waits for a threshold, in the order a drag meets them.
    if (host.pinchTakes (pointer) || lockToggled || host.fingerTaken (pointer.finger) || host.endIfStale() ||
        host.touchHoldTaken())
        return true;
    host.feedArmedNote();
    if (host.socketHoldKeeps (pointer.position) || host.deferredPressKeeps (pointer.position) ||
        host.pickerPlugKeeps (pointer))
        return true;
    if (host.cornerResizeRuns())
        return false;
    if (readout >= 0)
    {
        if (!travelledFar (pointer))
            return true;
        // Dropped for good: coming back near the press does not hold the pointer again.
        readout = -1;
    }
    if (selectionTouch != 0 || host.faceIgnores (pointer.finger))
        return true;
    host.pointerAt (pointer.position);
    if (moveArmed)
    {
        if (!travelledFar (pointer))
            return true;
        // Disarmed before the start is tried, so a refused move holds this one drag and is not
        // tried again.
        moveArmed = false;
        if (!host.startModuleMove())
            return true;
    }
    return false;
}

bool PendingPress::travelledFar (const GesturePointer& pointer) const
{
    return pointer.position.getDistanceFrom (pointer.pressPosition) >= host.moveThreshold();
}

int PendingPress::takeReadout() noexcept
{
    return std::exchange (readout, -1);
}

int PendingPress::takeSelectionTouch() noexcept
{
    return std::exchange (selectionTouch, 0);
}

bool PendingPress::takeLockToggled() noexcept
{
    return std::exchange (lockToggled, false);
}
} // namespace tessivane
