#include "patchfile/SampleReferences.h"

// Sample references are not stored yet: modules keep no sample across a save.

namespace tessivane
{
void writeSampleReference (juce::XmlElement&, const Module&, const juce::File&) {}

juce::String readSampleReference (const juce::XmlElement&, Module&, const juce::File&)
{
    return {};
}

void loadPatchSamples (Patch&, const juce::File&) {}
} // namespace tessivane
