#include "patchfile/LegacyModuleConversions.h"

// Files of earlier versions are read in their current form until the conversions land here.

namespace tessivane
{
juce::String convertAfterInputCount (const juce::XmlElement&, Module&, GraphReadContext&)
{
    return {};
}

juce::String convertAfterParameters (const juce::XmlElement&, Module&, GraphReadContext&)
{
    return {};
}

juce::String convertAfterCompanions (const juce::XmlElement&, Module&, GraphReadContext&)
{
    return {};
}

juce::String convertAfterBypass (const juce::XmlElement&, Module&, GraphReadContext&)
{
    return {};
}

void convertAfterMinimised (const juce::XmlElement&, Module&, GraphReadContext&) {}

void markBeforeAppend (const juce::XmlElement&, const Module&, GraphReadContext&) {}
} // namespace tessivane
