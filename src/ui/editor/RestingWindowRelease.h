#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane::editor
{
// The window system's window of an editor embedded in a host's window, given up while the editor
// rests and made again when the host shows its window. The framework ticks every window's display
// refresh on the message thread (100 times a second where the display tells no rate), whether anything
// listens or not, and a VST3 host runs that thread: a hidden editor that kept its window would wake
// the host's thread as often as a shown one. A VST3 host only gives the editor the window to live in
// and never holds the editor's own, so that window may go and come back; hosts that keep the editor's
// window (LV2 hosts are handed it) keep it.
class RestingWindowRelease
{
public:
    // Gives up the window of `topLevel`, the editor's top-level component, when that window is a child
    // of a host's window; remembers the host's window and the window's style. False when there is no
    // such window (a top-level window of its own, or none).
    bool release (juce::Component& topLevel);
    // Whether a window was given up and not made again.
    bool isReleased() const noexcept { return hostWindow != 0; }
    // Once the host's window shows, makes the window again inside it; true when it did. A component that
    // went meanwhile, or a host's window that went, leaves nothing to make.
    bool restoreIfHostShows();

private:
    juce::Component::SafePointer<juce::Component> released;
    unsigned long hostWindow = 0;
    int styleFlags = 0;
};
} // namespace tessivane::editor
