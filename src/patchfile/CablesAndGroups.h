#pragma once

#include "model/Patch.h"
#include "patchfile/GraphReadContext.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
inline constexpr int maximumCablesInFile = 256;
inline constexpr int maximumGroupsInFile = 128;
inline constexpr int maximumGroupMembersInFile = 128;

// One GROUP child per group, then one CABLE child per cable, inputs in their stored numbering.
void writeGroupElements (juce::XmlElement& graph, const Patch& patch);
void writeCableElements (juce::XmlElement& graph, const Patch& patch);

// Each appends what it read; the cable keeps its stored input numbering until finishCablesAndGroups.
juce::String readGroupElement (const juce::XmlElement& element, Patch& patch);
juce::String readCableElement (const juce::XmlElement& element, Patch& patch);

// The passes after the last child of GRAPH: stored input numbering back to memory ports, groups grown
// around grown members, CV Mixer submixes switched on where they are used, and cables into inputs that
// older modules no longer have dropped.
juce::String finishCablesAndGroups (Patch& patch, const GraphReadContext& context);
} // namespace tessivane
