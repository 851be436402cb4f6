#pragma once

#include "model/Module.h"
#include "patchfile/GraphReadContext.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// Conversions of modules stored in an earlier form, at the points of the MODULE read where they apply.
// Each returns the first failure's message, empty on success, and records its marks in the context.

// Right after the input count was read (and before the definition is looked up for it).
juce::String convertAfterInputCount (const juce::XmlElement& element, Module& module, GraphReadContext& context);
// After the parameter values were read, before the LFO child.
juce::String convertAfterParameters (const juce::XmlElement& element, Module& module, GraphReadContext& context);
// After the lock and controller companions.
juce::String convertAfterCompanions (const juce::XmlElement& element, Module& module, GraphReadContext& context);
// After "bypassed".
juce::String convertAfterBypass (const juce::XmlElement& element, Module& module, GraphReadContext& context);
// After "minimized".
void convertAfterMinimised (const juce::XmlElement& element, Module& module, GraphReadContext& context);
// Last, before the module joins the patch.
void markBeforeAppend (const juce::XmlElement& element, const Module& module, GraphReadContext& context);
} // namespace tessivane
