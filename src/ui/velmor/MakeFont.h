#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane::ui
{
// A font of the given style and height (clamped to 0.1 ... 10000) on the typeface the look and feel
// picks for it, so panels draw text in the look and feel's faces.
juce::Font makeFont (juce::LookAndFeel& lookAndFeel, int styleFlags, float height);
} // namespace tessivane::ui
