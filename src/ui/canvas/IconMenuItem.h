#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tessivane
{
// How a menu item shows: whether it can be chosen, and whether it carries a tick.
struct IconMenuItemState
{
    bool enabled = true;
    bool ticked = false;
};

// Appends a menu item with an icon of the shared icon set and its own action.
void addIconMenuItem (juce::PopupMenu& menu, juce::String text, int iconId, std::function<void()> action,
                      IconMenuItemState state = {});
} // namespace tessivane
