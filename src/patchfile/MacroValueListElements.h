#pragma once

#include "model/Macro.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// Selected ranges one stored value list may hold. Ranges never touch (each starts above the last
// one's end), so this covers every discrete parameter's whole numbers and keeps a hostile list from
// growing the range set without bound.
inline constexpr int maximumValueListRanges = 128;

// Sets a value list on the element that holds a target (or on its ALTERNATE_RATE_VALUES child):
// "values", one VALUE or UNSELECTED_VALUE child per entry and the flags that tell the mode.
void writeMacroValueList (juce::XmlElement& element, const MacroValueList& list);

// Reads a value list from the element into `list` (which starts empty). False when any part of it
// is malformed: ranges not ascending or not apart, numbers that are not whole plain numbers, more
// than 128 entries or ranges.
[[nodiscard]] bool readMacroValueList (const juce::XmlElement& element, MacroValueList& list);
} // namespace tessivane
