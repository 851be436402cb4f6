#include "patchfile/PerformanceElements.h"

// The performance view is not stored yet: a patch reads back without its elements.

namespace tessivane
{
void writePerformanceElements (juce::XmlElement&, const Patch&) {}

juce::String readPerformanceElement (const juce::XmlElement&, Patch&, GraphReadContext&)
{
    return {};
}
} // namespace tessivane
