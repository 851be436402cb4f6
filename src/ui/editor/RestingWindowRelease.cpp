/*
 * Takes the editor's top-level component off the desktop and later puts it back under the same
 * host window; a non-zero hostWindow marks the time between.
 */
#include "ui/editor/RestingWindowRelease.h"

#include "ui/hosting/NativeWindowX11.h"

#include <utility>

namespace tessivane::editor
{
bool RestingWindowRelease::release (juce::Component& topLevel)
{
    if (isReleased())
        return true;
    auto* peer = topLevel.getPeer();
    if (peer == nullptr)
        return false;
    const auto parent =
        hostNative::x11::parentWindowOf ((unsigned long)(juce::pointer_sized_uint)peer->getNativeHandle());
    if (parent == 0)
        return false;
    // Read before removeFromDesktop(), which destroys the peer.
    styleFlags = peer->getStyleFlags();
    hostWindow = parent;
    released = &topLevel;
    topLevel.removeFromDesktop();
    return true;
}

bool RestingWindowRelease::restoreIfHostShows()
{
    if (!isReleased())
        return false;
    if (released == nullptr)
    {
        hostWindow = 0;
        return false;
    }
    // Stays released, so the caller has to try again later.
    if (!hostNative::x11::isWindowViewable (hostWindow))
        return false;
    // Zeroed before addToDesktop(), so code called from it no longer finds the window released.
    const auto parent = std::exchange (hostWindow, 0);
    released->addToDesktop (styleFlags, (void*)(juce::pointer_sized_uint)parent);
    released = nullptr;
    return true;
}
} // namespace tessivane::editor
