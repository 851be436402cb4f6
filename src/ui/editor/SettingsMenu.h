#pragma once

#include "ui/velmor/SettingsSidePanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Pieces of the settings menu that do not need a window.
namespace tessivane::editor
{
// The names of the three render qualities, low to high.
inline const juce::StringArray renderQualityNames{"Low", "Normal", "High"};

// How the settings side panel treats an activated row of the settings menu on the page `pagePath`
// (titles of the sub-menus from the root): switches and choices keep the panel open, commands close it.
velmor::SettingsSidePanel::Behaviour settingsRowBehaviour (const juce::StringArray& pagePath,
                                                           const juce::PopupMenu::Item& item);

// The bend ranges (semitones) listed directly in a bend-range page; the others go under
// "Other Bend Ranges".
bool isCommonBendRange (int semitones) noexcept;

// A menu item whose sub-menu is attached and whose right-hand text tells the current choice.
juce::PopupMenu::Item subMenuWithValue (const juce::String& text, juce::PopupMenu subMenu, const juce::String& value);
} // namespace tessivane::editor
