/*
 * Owns the running and the waiting gesture and moves them between two slots. Host code called by a
 * gesture may come back into the router, so slots are changed before a cancel and looked up again
 * after a release.
 */
#include "ui/canvas/GestureRouter.h"

#include <utility>

namespace tessivane
{
void GestureRouter::replace (std::unique_ptr<CanvasGesture> gesture)
{
    // The new gesture is in place before the old one cancels, so that the cancel sees it running.
    if (auto ended = std::exchange (running, std::move (gesture)))
        ended->cancel();
}

std::unique_ptr<CanvasGesture>* GestureRouter::slotOf (const CanvasGesture& gesture) noexcept
{
    if (running.get() == &gesture)
        return &running;
    if (waiting.get() == &gesture)
        return &waiting;
    return nullptr;
}

bool GestureRouter::drag (const GesturePointer& pointer)
{
    if (pending != nullptr && pending->holds (pointer))
        return true;
    // A running gesture that does not follow the pointer passes the drag to the waiting one, which
    // may be null.
    auto* target = running != nullptr && running->followsPointer() ? running.get() : waiting.get();
    if (target == nullptr)
        return false;
    target->drag (pointer);
    return true;
}

bool GestureRouter::release (const GesturePointer& pointer)
{
    if (running == nullptr)
        return false;
    release (*running, pointer);
    return true;
}

bool GestureRouter::release (CanvasGesture& gesture, const GesturePointer& pointer)
{
    // A release starts no other gesture; the released one stays in its place while it releases.
    const bool over = gesture.release (pointer);
    // The release may itself have taken the gesture out of its slot; then there is nothing left to
    // drop or move.
    auto* slot = slotOf (gesture);
    if (slot == nullptr)
        return over;
    if (over)
        slot->reset();
    else if (slot == &running)
    {
        // The running slot empties here, and a gesture that was already waiting gives up its place
        // and is cancelled.
        auto older = std::exchange (waiting, std::move (running));
        if (older != nullptr)
            older->cancel();
    }
    return over;
}

void GestureRouter::cancel()
{
    if (auto ended = std::move (running))
        ended->cancel();
}

void GestureRouter::cancel (CanvasGesture& gesture)
{
    if (auto* slot = slotOf (gesture))
        if (auto ended = std::move (*slot))
            ended->cancel();
}

void GestureRouter::drop() noexcept
{
    running.reset();
}

bool GestureRouter::movesOnLift() const noexcept
{
    return (running != nullptr && running->movesOnLift()) || (waiting != nullptr && waiting->movesOnLift());
}
} // namespace tessivane
