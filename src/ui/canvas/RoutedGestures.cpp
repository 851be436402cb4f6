/*
 * Adapts the cable drag and the face gestures to the router's gesture interface. Each wrapper owns
 * its running object and forwards drag, release and cancel to it, turning the router's pointer
 * into what that object takes. The return value of `release` tells whether the gesture is over.
 */
#include "ui/canvas/RoutedGestures.h"

namespace tessivane
{
CableDragGesture::CableDragGesture (std::unique_ptr<CableDrag> drag) noexcept
    : running (std::move (drag))
{
    jassert (running != nullptr);
}

void CableDragGesture::drag (const GesturePointer& pointer)
{
    running->drag ((float)pointer.travelled);
    running->follow (pointer.position);
}

bool CableDragGesture::release (const GesturePointer& pointer)
{
    // False keeps the gesture alive after the lift, with its undo step still open.
    if (!running->release (pointer.position))
        return false;
    running->cancel(); // closes the undo step the drag opened
    return true;
}

void CableDragGesture::cancel()
{
    running->cancel();
}

bool CableDragGesture::movesOnLift() const noexcept
{
    return running->movesOnLift();
}

//==============================================================================
FaceGestureRun::FaceGestureRun (std::unique_ptr<FaceGesture> gesture) noexcept
    : running (std::move (gesture))
{
    jassert (running != nullptr);
}

void FaceGestureRun::drag (const GesturePointer& pointer)
{
    running->drag (facePointerOf (pointer));
}

bool FaceGestureRun::release (const GesturePointer& pointer)
{
    // Set before the call, so `face()` already returns null to anything that asks while the
    // release runs.
    releasing = true;
    running->release (facePointerOf (pointer));
    return true;
}

void FaceGestureRun::cancel()
{
    running->cancel();
}

bool FaceGestureRun::movesOnLift() const noexcept
{
    return running->movesOnLift();
}

FacePointer facePointerOf (const GesturePointer& pointer) noexcept
{
    return {pointer.position, pointer.shift, pointer.time, pointer.finger, pointer.moved};
}
} // namespace tessivane
