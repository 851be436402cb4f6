#pragma once

#include "model/DocumentState.h"

#include <juce_core/juce_core.h>

namespace tessivane::test
{
// A MACRO element for a slot with further attribute text and children.
juce::String macroElement (int slot, const juce::String& attributes = {}, const juce::String& children = {});

// A TARGET child on a module's parameter (in the file's numbering).
juce::String targetElement (int module, int parameter, const juce::String& attributes = {},
                            const juce::String& children = {});

// Equal in everything the patch file stores for macros and the performance view.
void expectSameMacros (const Patch& expected, const Patch& actual);
void expectSamePerformanceElements (const Patch& expected, const Patch& actual);
} // namespace tessivane::test
