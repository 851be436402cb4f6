#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tessivane
{
// Appends a menu item with an icon of the shared icon set and its own action.
void addIconMenuItem (juce::PopupMenu& menu, juce::String text, int iconId, std::function<void()> action, bool enabled,
                      bool ticked);
} // namespace tessivane
