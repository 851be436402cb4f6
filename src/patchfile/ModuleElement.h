#pragma once

#include "model/Patch.h"
#include "patchfile/GraphReadContext.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
inline constexpr int maximumModulesInFile = 128;

// Appends one MODULE child to GRAPH. Wavetable assets the module uses are appended to `root`.
void writeModuleElement (juce::XmlElement& graph, const Module& module, juce::XmlElement& root,
                         WavetableWriterTable& assets, const juce::File& patchFolder);

// Reads one MODULE child and appends the module to the patch; returns the first failure's message.
juce::String readModuleElement (const juce::XmlElement& element, Patch& patch, GraphReadContext& context);
} // namespace tessivane
