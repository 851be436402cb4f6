#include "canvas/GestureRouter.h"

#include <utility>

namespace tessivane
{
void GestureRouter::replace (std::unique_ptr<CanvasGesture> gesture)
{
    // The new gesture is in place before the old one cancels, so that the cancel sees it running.
    if (auto ended = std::exchange (running, std::move (gesture)))
        ended->cancel();
}

bool GestureRouter::drag (const GesturePointer& pointer)
{
    if (running == nullptr)
        return false;
    running->drag (pointer);
    return true;
}

bool GestureRouter::release (const GesturePointer& pointer)
{
    if (running == nullptr)
        return false;
    auto* released = running.get();
    // A release starts no other gesture; a gesture that waits stays in place.
    if (released->release (pointer) && running.get() == released)
        running.reset();
    return true;
}

void GestureRouter::cancel()
{
    if (auto ended = std::move (running))
        ended->cancel();
}

void GestureRouter::drop() noexcept
{
    running.reset();
}
} // namespace tessivane
