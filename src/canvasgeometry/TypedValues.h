#pragma once

#include "catalogue/ModuleDefinition.h"

#include <optional>

// Values typed under a knob: which controls take them, and how a typed text with or without a unit
// becomes a parameter's plain value. Pure functions, locale independent.
namespace tessivane
{
// Controls that take no typed value: counters and note-division selectors whose numbers a user never
// types, and the note grids, taps and tanks that are set on their faces.
bool isTypedValueExcluded (Kind kind, int control) noexcept;

// The plain value of `text` for `parameter`, or nothing when the text is not understood. A bare
// number is read in the unit the field showed when it opened (`openedText`); "," is a decimal point
// like "."; with `gainInDecibels` a number in dB (or "-inf") becomes a linear gain, capped at the
// parameter's maximum.
[[nodiscard]] std::optional<double> parseParameterValueText (const juce::String& text, const juce::String& openedText,
                                                             const Parameter& parameter, bool gainInDecibels);
} // namespace tessivane
