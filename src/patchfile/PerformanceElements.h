#pragma once

#include "model/Patch.h"
#include "patchfile/GraphReadContext.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// One UI_ELEMENT child per element of the performance view.
void writePerformanceElements (juce::XmlElement& graph, const Patch& patch);
juce::String readPerformanceElement (const juce::XmlElement& element, Patch& patch, GraphReadContext& context);
} // namespace tessivane
