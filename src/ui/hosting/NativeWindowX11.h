#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace tessivane::hostNative::x11
{
// A small layer over the X calls that embedded plug-in windows and the editor's own windows need and
// the framework does not offer. It opens its own connection to the display named by $DISPLAY and loads libX11 and
// libXext at run time, like the framework does; without them every call reports failure and the caller falls back to
// hiding the window.

// The component inside `root` that embeds a plug-in's own X window, or null.
juce::Component* embeddingIn (juce::Component& root);
// The X window that `embedding` (found by embeddingIn) hosts the plug-in's window in.
unsigned long windowOf (juce::Component& embedding);

// Restricts what `window` shows to `region` (in the window's own pixels); an empty optional removes
// the restriction. False when the display or its shape extension is unavailable.
bool shapeWindow (unsigned long window, const std::optional<juce::RectangleList<int>>& region);

// The part of `window` the server shows, in the window's pixels; empty when it cannot be read.
juce::RectangleList<int> windowShape (unsigned long window);

// The screen's content of `area` of `window` (inferior windows included), opaque; null when the window
// is not viewable or the area lies outside it.
juce::Image captureWindowArea (unsigned long window, juce::Rectangle<int> area);
// Sets the smallest and largest size of `window` in its size hints (WM_NORMAL_HINTS), which hosts that
// embed it read as the limits of its size; false when the display is unavailable or the server refused.
bool setSizeLimits (unsigned long window, juce::Point<int> smallest, juce::Point<int> largest);

// Gives `window` the server's input focus, so that its key presses go to it; false when the display is
// unavailable, the window is not viewable or the server refused.
bool focusWindow (unsigned long window);

// Asks the window manager to add or remove the full-screen state of the top-level `window` (the
// message a client sends for a window on the screen); leaving it, the maximised state the framework
// asked for on the way in goes too. False when the display is unavailable.
bool askFullScreen (unsigned long window, bool fullScreen);

// Whether `window` and every window above it are mapped, so the server shows it (a host that closes,
// minimises or tabs away the window an editor is embedded in unmaps one of those); true when the
// display is unavailable, since nothing can tell then.
bool isWindowViewable (unsigned long window);
// Sends `window` a notice of its own place and size, as the server sends when they change, to the
// program that owns it only (the framework reads the window's geometry again on such a notice). False
// when the display is unavailable or the window is gone.
bool tellWindowItsGeometry (unsigned long window);
} // namespace tessivane::hostNative::x11
