#pragma once

#include "model/Module.h"
#include "patchfile/GraphReadContext.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// The EXTERNAL child of an external module (kind 89): its description, values and state.
void writeExternalModule (juce::XmlElement& moduleElement, const Module& module);
// Fills the module's external state from `external`, a child of `moduleElement`.
juce::String readExternalModule (const juce::XmlElement& moduleElement, const juce::XmlElement& external,
                                 Module& module, DocumentAllowance& allowance);

// The Host module's panel and buffer attributes and its HOSTED_PLUGIN child.
void writeHostModule (juce::XmlElement& moduleElement, const Module& module);
juce::String readHostModule (const juce::XmlElement& moduleElement, Module& module, GraphReadContext& context);
} // namespace tessivane
