#include "patchfile/ExternalAndHostedModules.h"

// External module descriptions and hosted plug-ins are not stored yet: an external module reads back
// without its description (and the patch rules refuse it), a Host module without its plug-in.

namespace tessivane
{
void writeExternalModule (juce::XmlElement&, const Module&) {}

juce::String readExternalModule (const juce::XmlElement&, const juce::XmlElement&, Module&)
{
    return {};
}

void writeHostModule (juce::XmlElement&, const Module&) {}

juce::String readHostModule (const juce::XmlElement&, Module&, GraphReadContext&)
{
    return {};
}
} // namespace tessivane
