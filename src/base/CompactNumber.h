#pragma once

#include <juce_core/juce_core.h>

namespace tessivane
{
// The short number text that every value readout shows: two decimals at most, no trailing
// zeros or point, and never "-0" (2.5 -> "2.5", 100 -> "100", -0.001 -> "0").
juce::String formatCompactNumber (double value);
} // namespace tessivane
