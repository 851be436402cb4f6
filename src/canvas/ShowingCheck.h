#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane
{
// Whether a component shows on the screen, as juce::Component::isShowing() says, for a check made on
// every tick of a timer: the visibility flags are read at each call, the window's minimised state (a
// round trip to the display server on X11) only when the last answer is older than `intervalMs`.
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
            minimised = peer->isMinimised();
            askedPeer = peer;
            askedMs = nowMs;
        }
        return !minimised;
    }

private:
    const juce::ComponentPeer* askedPeer = nullptr;
    double askedMs = 0.0;
    bool minimised = false;
};
} // namespace tessivane
