/*
 * Turns a gain factor into display text, in percent or decibels by mode.
 */
#include "faces/GainText.h"

#include "base/CompactNumber.h"

#include <cmath>

namespace tessivane
{
juce::String formatGainText (float value, float mode)
{
    if (mode < 0.5f)
        return formatCompactNumber ((double)value * 100.0) + "%";
    // Negated so that NaN, like zero and negatives, stops before the logarithm.
    if (!(value > 0.0f))
        return juce::String (juce::CharPointer_UTF8 ("-\xe2\x88\x9e dB"));
    const auto decibels = formatCompactNumber (20.0 * std::log10 ((double)value));
    return (value > 1.0f && decibels != "0" ? "+" : "") + decibels + " dB";
}
} // namespace tessivane
