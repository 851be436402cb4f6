/*
 * Capitalises a label after testing its end against a fixed list of units.
 */
#include "ui/facekit/DisplayCase.h"

namespace tessivane
{
juce::String toDisplayCaseKeepingUnit (const juce::String& text)
{
    static const char* const units[] = {"Hz", "kHz", "dB", "dBFS", "dB/s", "dB/oct", "ms", "us", "s"};
    for (const auto* unit : units)
    {
        if (text == unit)
            return text;
        // The leading space keeps "Hz" from matching the end of "kHz", so the order of the list
        // does not matter.
        const auto suffix = juce::String (" ") + unit;
        if (text.endsWith (suffix))
            return text.dropLastCharacters (suffix.length()).toUpperCase() + suffix;
    }
    return text.toUpperCase();
}
} // namespace tessivane
