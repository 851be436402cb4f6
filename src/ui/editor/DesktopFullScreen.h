#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The standalone's full screen: the framework alone only maximises a window with a title bar on this
// platform, so the window manager is also asked for its full-screen state (no title bar, the whole
// display) and, on the way back, to leave it.
namespace tessivane::editor
{
void setDesktopFullScreen (juce::ResizableWindow& window, bool fullScreen);
} // namespace tessivane::editor
