#pragma once

#include "ui/hosting/NativeWindowX11.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane
{
// Whether a component shows on the screen, for a check made on every tick of a timer: its visibility
// flags and those of its parents, and whether its window shows: not minimised, and on X11 viewable
// (a host that closes or tabs away the window an editor is embedded in unmaps a window above the
// editor's own, which the framework does not see). The flags are read at each call, the window's state
// (round trips to the display server) only when the last answer is older than `intervalMs`.
class ShowingCheck
{
public:
    static constexpr double intervalMs = 250.0;

    bool isShowing (const juce::Component& component, double nowMs)
    {
        for (const auto* c = &component; c != nullptr; c = c->getParentComponent())
            if (!c->isVisible())
                return false;
        auto* peer = component.getPeer();
        if (peer == nullptr)
            return false;
        if (peer != askedPeer || !(nowMs - askedMs < intervalMs) || nowMs < askedMs)
        {
            minimised = !windowShows (*peer);
            askedPeer = peer;
            askedMs = nowMs;
        }
        return !minimised;
    }

    // The same answer, asked of the display server now.
    static bool showsNow (const juce::Component& component)
    {
        for (const auto* c = &component; c != nullptr; c = c->getParentComponent())
            if (!c->isVisible())
                return false;
        const auto* peer = component.getPeer();
        return peer != nullptr && windowShows (*peer);
    }

private:
    static bool windowShows (const juce::ComponentPeer& peer)
    {
        return !peer.isMinimised() &&
               hostNative::x11::isWindowViewable ((unsigned long)(juce::pointer_sized_uint)peer.getNativeHandle());
    }

    const juce::ComponentPeer* askedPeer = nullptr;
    double askedMs = 0.0;
    bool minimised = false;
};
} // namespace tessivane
