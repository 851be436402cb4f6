#pragma once

#include "model/Patch.h"
#include "patchfile/GraphReadContext.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// A macro target may hold this many targets in a file; one more is refused.
inline constexpr int maximumTargetsPerMacro = 12288;

// GRAPH attributes of the macro panel, each written at its place among the GRAPH attributes.
void writeInitialEmptyMacro (juce::XmlElement& graph, const Patch& patch);
void writeMacroOrder (juce::XmlElement& graph, const Patch& patch);
// One MACRO child per slot, all 64 of them.
void writeMacroElements (juce::XmlElement& graph, const Patch& patch);

juce::String readMacroElement (const juce::XmlElement& element, Patch& patch, GraphReadContext& context);
// After every child of GRAPH and the passes over them: "initialEmptyMacro" and "macroOrder".
juce::String readMacroGraphAttributes (const juce::XmlElement& graph, Patch& patch);

// The target as the file tells it: the parameter value at macro position 0 and at position 1.
bool spansWholeRange (const MacroTarget& target) noexcept;
// One target over the whole range that does not step through selected values: written on the MACRO
// element itself, and the case in which older files' macro values are derived again.
bool isSingleFullRangeMacro (const Macro& macro) noexcept;
} // namespace tessivane
