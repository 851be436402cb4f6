#pragma once

#include "model/Patch.h"
#include "patchfile/GraphReadContext.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// GRAPH attributes of the macro panel, each written at its place among the GRAPH attributes.
void writeInitialEmptyMacro (juce::XmlElement& graph, const Patch& patch);
void writeMacroOrder (juce::XmlElement& graph, const Patch& patch);
// One MACRO child per macro worth storing.
void writeMacroElements (juce::XmlElement& graph, const Patch& patch);

juce::String readMacroElement (const juce::XmlElement& element, Patch& patch, GraphReadContext& context);
// After every child of GRAPH and the passes over them: "initialEmptyMacro" and "macroOrder".
juce::String readMacroGraphAttributes (const juce::XmlElement& graph, Patch& patch);
} // namespace tessivane
