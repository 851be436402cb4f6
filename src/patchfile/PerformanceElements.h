#pragma once

#include "model/Patch.h"
#include "patchfile/GraphReadContext.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// The stored name of an element kind; empty for a number outside the 45 kinds.
juce::String performanceElementTypeName (PerformanceElementKind kind);

// One UI_ELEMENT child per element of the performance view.
void writePerformanceElements (juce::XmlElement& graph, const Patch& patch);
juce::String readPerformanceElement (const juce::XmlElement& element, Patch& patch, GraphReadContext& context);

// The appearance attributes that UI_ELEMENT and MACRO share. Only values that differ from the
// defaults are written. Reading stops at the first attribute whose text is not one of its forms and
// answers false; the record may then be partly filled.
void writePerformanceAppearance (juce::XmlElement& element, const PerformanceAppearance& appearance);
[[nodiscard]] bool readPerformanceAppearance (const juce::XmlElement& element, PerformanceAppearance& appearance);
} // namespace tessivane
