#include "patchfile/MacroElements.h"

// Macros are not stored yet: a patch reads back with empty macros in their initial order.

namespace tessivane
{
void writeInitialEmptyMacro (juce::XmlElement&, const Patch&) {}

void writeMacroOrder (juce::XmlElement&, const Patch&) {}

void writeMacroElements (juce::XmlElement&, const Patch&) {}

juce::String readMacroElement (const juce::XmlElement&, Patch&, GraphReadContext&)
{
    return {};
}

juce::String readMacroGraphAttributes (const juce::XmlElement&, Patch&)
{
    return {};
}
} // namespace tessivane
