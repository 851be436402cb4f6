#pragma once

#include <juce_core/juce_core.h>

namespace tessivane
{
// A gain factor as decibels ("+6.02 dB", "0 dB", "-∞ dB"), or in percent mode (mode below 0.5) as a
// percentage ("50%").
juce::String formatGainText (float value, float mode);
} // namespace tessivane
