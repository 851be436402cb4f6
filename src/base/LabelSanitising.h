#pragma once

#include <juce_core/juce_core.h>

namespace tessivane
{
inline constexpr int maximumLabelLength = 128;

// The one-line form of a module label or macro name: line breaks and tabs become spaces, the text is
// trimmed, cut to 128 characters (never inside a multi-byte character) and trimmed at the end again.
juce::String sanitiseLabel (const juce::String& label);
} // namespace tessivane
