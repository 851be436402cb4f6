#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane
{
// The magnifier cursor of the canvas's zoom tool: a lens and a handle, black under white, its hot
// spot at the lens centre. The picture is made once and kept; the cursor is made from it on each call,
// so no cursor (a window-system resource) outlives the window system at exit.
juce::MouseCursor makeZoomToolCursor();

// The cursor's picture at twice its size (48 x 48 pixels for a 24 x 24 cursor).
juce::Image makeZoomToolCursorImage();
} // namespace tessivane
