#pragma once

#include "model/Patch.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// The sample reference of a Sample Player or Granular Oscillator ("samplePath", "relativeSamplePath").
void writeSampleReference (juce::XmlElement& element, const Module& module, const juce::File& patchFolder);
juce::String readSampleReference (const juce::XmlElement& element, Module& module, const juce::File& patchFolder);

// Decodes the audio of every sample module of a patch just read; a sample that cannot be loaded is no
// failure of the read.
void loadPatchSamples (Patch& patch, const juce::File& patchFolder);
} // namespace tessivane
