#pragma once

#include "catalogue/ModuleDefinition.h"

namespace tessivane::parameter_numbers
{
// The plain value that stands in for a NaN handed to any value conversion: the parameter's
// default held inside its range, or its minimum when the default itself is unusable. A broken
// macro or a bad typed value so lands on a sane setting instead of spreading NaN into a patch.
float fallbackPlainValue (const Parameter&) noexcept;

// Halves go away from zero (2.5 -> 3, -2.5 -> -3), in single precision as stored values need.
float roundHalfAwayFromZero (float value) noexcept;

// True when minimum < maximum; the formulas divide by the span and need it.
bool hasUsableRange (const Parameter&) noexcept;
} // namespace tessivane::parameter_numbers
